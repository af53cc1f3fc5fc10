#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Debuff.h"

// Hides the pact types on the shop's crystal from its registration until a round starts after one has ended.
class BrickOfBabelDebuff : public Debuff {
public:
    bool hidingPacts = false;  // a round has ended since it came

    void RegisterDebuff(Owner* owner) override {
        Debuff::RegisterDebuff(owner);
        Listen(EventManager::PactTypesDisplayed, this, &BrickOfBabelDebuff::PactTypesDisplayed);
        Listen(EventManager::RoundEnded, this, &BrickOfBabelDebuff::RoundEnded);
        Listen(EventManager::RoundStarted, this, &BrickOfBabelDebuff::RoundStarted);
    }

    void PactTypesDisplayed(PactTypesDisplayedArgs& args) { args.Display = false; }
    void RoundEnded(RoundEndedArgs&) { hidingPacts = true; }
    void RoundStarted(RoundStartedArgs&) {
        if (hidingPacts) UnregisterDebuff();
    }
};

SOULSHOT_REGISTER(Debuff, BrickOfBabelDebuff);
