/*
 * Listens for eliminations and, when the piece was ordained, pays a fixed amount of Rubedo through
 * the PointManager, giving the piece's position. The owner is not checked, so either side's piece
 * pays.
 */
#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Sigil.h"

// An ordained piece eliminated while it is attached pays a Rubedo.
class IscariotsHandSigil : public Sigil {
public:
    static constexpr float Rubedo = 1.0f;

    void RegisterSigil(Piece& piece) override {
        Sigil::RegisterSigil(piece);
        Listen(EventManager::PieceEliminated, this, &IscariotsHandSigil::PieceEliminated);
    }

    void PieceEliminated(PieceEliminatedArgs& args) {
        Piece* piece = args.Piece.Get();
        // The ordained status is read from the piece itself, so one without parameters pays
        // nothing.
        if (!piece || !piece->Parameters || !piece->Parameters->IsOrdained()) return;
        if (PointManager* points = PointManager::Instance.Get())
            points->AddRubedo(Rubedo, piece->transform().Position(), true);
    }
};

SOULSHOT_REGISTER(Sigil, IscariotsHandSigil);
