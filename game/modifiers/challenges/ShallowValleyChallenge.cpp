/*
 * Tests the boss win and the number of ritual pacts together at the round's end, keeping no state
 * between rounds.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// The Lord of Pride beaten holding more than two ritual pacts.
class ShallowValleyChallenge : public Challenge {
public:
    // Exclusive bound: two pacts fail, three pass.
    static constexpr int RitualPactsAbove = 2;

    void Activate() override { Listen(EventManager::RoundEnded, this, &ShallowValleyChallenge::RoundEnded); }

    void RoundEnded(RoundEndedArgs& args) {
        if (IsBossWinAgainst(args, "PrideEnemy") && RegisteredPactsTagged(AbilityTag::RITUAL) > RitualPactsAbove)
            AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, ShallowValleyChallenge);
