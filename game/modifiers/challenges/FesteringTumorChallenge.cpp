/*
 * Compares the board's current piece count with the cap at each summon announcement and keeps no
 * state.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/board/GameBoard.h"
#include "game/core/GameResources.h"

// A summon announced while the board is one piece short of its cap.
class FesteringTumorChallenge : public Challenge {
public:
    void Activate() override { Listen(EventManager::Summoned, this, &FesteringTumorChallenge::Summoned); }

    void Summoned(SummonArgs&) {
        GameBoard* board = GameBoard::Instance.Get();
        GameResources* resources = GameResources::Instance.Get();
        if (!board || !resources) return;
        // The size of the announced summon plays no part. With a cap of 100, 99 pieces on the
        // board pass and 98 do not.
        if (int(board->PiecesOnBoard.size()) >= resources->PieceCap - 1) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, FesteringTumorChallenge);
