#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/board/GameBoard.h"
#include "game/core/Piece.h"
#include "game/enemies/Enemy.h"

// Twenty of the enemy's pieces on the board ordained at once, at the end of either side's turn.
class AscensionChallenge : public Challenge {
public:
    static constexpr int OrdainedNeeded = 20;  // pieces

    void Activate() override { Listen(EventManager::TurnEnded, this, &AscensionChallenge::TurnEnded); }

    void TurnEnded(TurnArgs&) {
        GameBoard* board = GameBoard::Instance.Get();
        Enemy* enemy = Enemy::Instance.Get();
        if (!board || !enemy) return;
        int ordained = 0;
        for (Piece* p : board->GetPieces(enemy))
            if (p->Parameters && p->Parameters->IsOrdained()) ++ordained;
        if (ordained >= OrdainedNeeded) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, AscensionChallenge);
