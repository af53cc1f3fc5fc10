#include "engine/core/Handle.h"
#include "game/board/BoardState.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/bolt/PactBolts.h"

// Every time the board comes to rest, a burst goes off around the player's fired piece, leaving the piece itself.
class DeathRattlePact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Death Rattle";
        Listen(EventManager::PieceFired, &DeathRattlePact::PieceFired);
        Listen(EventManager::BoardStateChanged, &DeathRattlePact::BoardStateChanged);
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        // The first fired piece is kept for as long as it lives (the Opus lasts the round).
        if (!firedPiece && piece && PactPieces::IsPlayers(*piece)) firedPiece = piece;
    }
    void BoardStateChanged(BoardStateArgs& args) {
        Piece* piece = firedPiece.Get();
        if (args.State != BoardState::PIECES_STATIONARY || !piece) return;
        PactBolts::Burst(piece->transform().Position(), 0.0f, piece);
        OnTriggered.Raise();
    }

    engine::Handle<Piece> firedPiece;
};

SOULSHOT_REGISTER(Pact, DeathRattlePact);
