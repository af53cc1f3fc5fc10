/*
 * Adds up the announced summons in one counter and tests it after each addition; the start of a
 * turn clears it, whoever's turn it is.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/board/GameBoardGenerator.h"

// Fifty pieces summoned in one turn, the enemy's summons and restocks left out.
class CongregationChallenge : public Challenge {
public:
    static constexpr int SummonsNeeded = 50;  // pieces
    int summonCount = 0;

    void Activate() override {
        Listen(EventManager::TurnStarted, this, &CongregationChallenge::TurnStarted);
        Listen(EventManager::PostSummoned, this, &CongregationChallenge::PostSummoned);
    }

    void TurnStarted(TurnArgs&) { summonCount = 0; }
    void PostSummoned(PostSummonArgs& args) {
        // Either source is enough to leave out the whole announcement, whatever its Count.
        if (HasSummonSource(args.Sources, SummonSource::ENEMY) || HasSummonSource(args.Sources, SummonSource::RESTOCK))
            return;
        // One announcement can carry the sum past the threshold, as when 48 plus 5 gives 53, hence
        // the >= below.
        summonCount += args.Count;
        if (summonCount >= SummonsNeeded) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, CongregationChallenge);
