/*
 * Counts void eliminations as they are reported and awards the challenge at the fortieth, with the
 * end of the player's turn setting the count back to zero.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/modifiers/Challenge.h"

// Forty void eliminations between two ends of the player's turn.
class StargazerChallenge : public Challenge {
public:
    static constexpr int EliminationsNeeded = 40;
    int voidEliminations = 0;

    void Activate() override {
        Listen(EventManager::PostEliminated, this, &StargazerChallenge::PostEliminated);
        Listen(EventManager::TurnEnded, this, &StargazerChallenge::TurnEnded);
    }

    void PostEliminated(PostEliminatedArgs& args) {
        if (args.Method != PieceEliminationMethod::VOID) return;
        if (++voidEliminations >= EliminationsNeeded) AwardChallenge();
    }
    void TurnEnded(TurnArgs& args) {
        // Turn ends that aren't the player's leave the count alone, so void eliminations in
        // between still add to it.
        if (IsPlayersTurnEnd(args)) voidEliminations = 0;
    }
};

SOULSHOT_REGISTER(Challenge, StargazerChallenge);
