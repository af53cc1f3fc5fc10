/*
 * Turns a status change into points: registration subscribes one handler, which filters each
 * change, pays at the piece's position and then raises OnTriggered.
 */
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// Pays Albedo whenever one of the player's pieces becomes feverish.
class EgoBrainPact : public Pact {
public:
    static constexpr float AlbedoGain = 10.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Ego Brain";
        Listen(EventManager::PieceStatusChanged, &EgoBrainPact::PieceStatusChanged);
    }

private:
    void PieceStatusChanged(PieceStatusChangedArgs& args) {
        const Piece* piece = args.Piece.Get();
        // PreviousCharges 0 with Charges 1 passes; PreviousCharges 1 with Charges 1 does not, so
        // topping up a piece that is already feverish pays nothing.
        if (!piece || !PactPieces::IsPlayers(*piece) || args.Status != PieceStatus::FEVERISH || args.Charges <= 0 ||
            args.PreviousCharges != 0)
            return;
        if (PointManager* points = PointManager::Instance.Get()) points->AddAlbedo(AlbedoGain, piece->transform().Position());
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, EgoBrainPact);
