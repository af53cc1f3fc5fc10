/*
 * Clears the wall's open flag when a round ends and sets it again at the next round start, then
 * unregisters itself, so one registration covers one gap between rounds.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Debuff.h"
#include "game/progression/Roulette.h"
#include "game/progression/RouletteWall.h"

// Closes the roulette from the end of the round until the next round starts.
class InterventionDebuff : public Debuff {
public:
    bool closedRurav = false;

    void RegisterDebuff(Owner* owner) override {
        Debuff::RegisterDebuff(owner);
        Listen(EventManager::RoundEnded, this, &InterventionDebuff::RoundEnded);
        Listen(EventManager::RoundStarted, this, &InterventionDebuff::RoundStarted);
    }

    void RoundEnded(RoundEndedArgs&) {
        closedRurav = true;
        if (RouletteWall* wall = Wall()) wall->RuravOpen = false;
    }
    void RoundStarted(RoundStartedArgs&) {
        // A round start that comes before any round end is passed over; without this test the
        // debuff would unregister before it had closed anything.
        if (!closedRurav) return;
        if (RouletteWall* wall = Wall()) wall->RuravOpen = true;
        UnregisterDebuff();
    }

private:
    static RouletteWall* Wall() {
        Roulette* roulette = Roulette::Instance.Get();
        return roulette ? roulette->Wall() : nullptr;
    }
};

SOULSHOT_REGISTER(Debuff, InterventionDebuff);
