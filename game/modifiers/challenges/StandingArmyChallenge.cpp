/*
 * Tallies eliminations in a window that closes when the enemy's turn ends; the end of a player's
 * turn leaves the count running.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/core/Piece.h"
#include "game/enemies/Enemy.h"

// More than nine ordained pieces eaten between two enemy turn ends.
class StandingArmyChallenge : public Challenge {
public:
    static constexpr int EatenAbove = 9;
    int eatenPieces = 0;

    void Activate() override {
        Listen(EventManager::TurnEnded, this, &StandingArmyChallenge::TurnEnded);
        Listen(EventManager::PostEliminated, this, &StandingArmyChallenge::PostEliminated);
    }

    void PostEliminated(PostEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        if (args.Method != PieceEliminationMethod::GLUTTON && args.Method != PieceEliminationMethod::GLUTTON_AURA) return;
        if (piece && piece->Parameters && piece->Parameters->IsOrdained()) ++eatenPieces;
    }
    void TurnEnded(TurnArgs& args) {
        // The null test comes first because an empty owner would otherwise equal a missing Enemy
        // and close the window.
        if (!args.TurnOwner.Get() || args.TurnOwner.Get() != static_cast<Owner*>(Enemy::Instance.Get())) return;
        const int eaten = eatenPieces;
        // Cleared before the award and whatever the result, so the next window starts at zero.
        // Nine eaten fail, ten pass.
        eatenPieces = 0;
        if (eaten > EatenAbove) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, StandingArmyChallenge);
