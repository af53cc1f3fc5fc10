/*
 * Counts RuravSpun events, letting the count run on through turns and rounds until a game start
 * clears it.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// Eight roulette spins landing in a pocket within one run.
class LoadedDiceChallenge : public Challenge {
public:
    static constexpr int SpinsNeeded = 8;
    int ruravSpins = 0;

    void Activate() override {
        Listen(EventManager::RuravSpun, this, &LoadedDiceChallenge::RuravSpun);
        Listen(EventManager::GameStarted, this, &LoadedDiceChallenge::GameStarted);
    }

    void RuravSpun() {
        // Raised before the test, so the eighth spin itself awards: 7 becomes 8.
        if (++ruravSpins >= SpinsNeeded) AwardChallenge();
    }
    void GameStarted(bool) { ruravSpins = 0; }
};

SOULSHOT_REGISTER(Challenge, LoadedDiceChallenge);
