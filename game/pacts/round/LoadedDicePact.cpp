#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"

// Every chance roll is made twice: good fortune needs one of the two, ill fortune both.
class LoadedDicePact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Loaded Dice";
        Listen(EventManager::PercentageChance, &LoadedDicePact::PercentageChance);
    }

private:
    void PercentageChance(PercentageChanceArgs& args) {
        args.DiceLoaded = true;
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, LoadedDicePact);
