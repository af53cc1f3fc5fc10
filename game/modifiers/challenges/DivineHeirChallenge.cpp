/*
 * Keeps one flag for the round: the round's start clears it, a disqualifying elimination sets it,
 * and the round's end awards if it is still clear.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/core/Piece.h"

// A round, won or not, in which no ordained piece was eliminated except by gluttony.
class DivineHeirChallenge : public Challenge {
public:
    // Starts out clear, so eliminations from before the activation do not count against a round
    // already under way.
    bool ordainedEliminated = false;

    void Activate() override {
        Listen(EventManager::RoundStarted, this, &DivineHeirChallenge::RoundStarted);
        Listen(EventManager::RoundEnded, this, &DivineHeirChallenge::RoundEnded);
        Listen(EventManager::PieceEliminated, this, &DivineHeirChallenge::PieceEliminated);
    }

    void RoundStarted(RoundStartedArgs&) { ordainedEliminated = false; }
    void PieceEliminated(PieceEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        // A piece that is gone or has no Parameters cannot be shown to be ordained and leaves the
        // flag alone.
        if (!piece || !piece->Parameters || !piece->Parameters->IsOrdained()) return;
        if (args.Method == PieceEliminationMethod::GLUTTON || args.Method == PieceEliminationMethod::GLUTTON_AURA) return;
        ordainedEliminated = true;
    }
    void RoundEnded(RoundEndedArgs&) {
        if (!ordainedEliminated) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, DivineHeirChallenge);
