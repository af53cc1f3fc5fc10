/*
 * Tests the boss win and the number of burst pacts together at the round's end, keeping no state
 * between rounds.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// The Lord of Wrath beaten holding more than three burst pacts.
class PackedBrimstoneChallenge : public Challenge {
public:
    // Exclusive bound: three pacts fail, four pass.
    static constexpr int BurstPactsAbove = 3;

    void Activate() override { Listen(EventManager::RoundEnded, this, &PackedBrimstoneChallenge::RoundEnded); }

    void RoundEnded(RoundEndedArgs& args) {
        if (IsBossWinAgainst(args, "WrathEnemy") && RegisteredPactsTagged(AbilityTag::BURST) > BurstPactsAbove)
            AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, PackedBrimstoneChallenge);
