#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/board/GameBoard.h"
#include "game/enemies/Enemy.h"

// A wager: the end of a player's turn with none of the enemy's pieces left on the board.
class MonopolyChallenge : public Challenge {
public:
    bool boardClear = false;

    void Activate() override { Listen(EventManager::TurnEnded, this, &MonopolyChallenge::TurnEnded); }

    void TurnEnded(TurnArgs& args) {
        GameBoard* board = GameBoard::Instance.Get();
        if (!IsPlayersTurnEnd(args) || !board) return;
        Enemy* enemy = Enemy::Instance.Get();
        if (enemy && !board->GetPieces(enemy).empty()) return;
        boardClear = true;
        AwardChallenge();
    }
    std::string GetProgress() const override { return boardClear ? "1/1" : "0/1"; }
};

SOULSHOT_REGISTER(Challenge, MonopolyChallenge);
