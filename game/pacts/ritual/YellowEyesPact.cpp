/*
 * Watches status changes and pays a flat sum when a player's piece goes from no fever charges to
 * some, holding no state of its own between events.
 */
#include "game/core/EventManager.h"
#include "game/core/PieceParameters.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// A player's piece that has just turned feverish pays Souls.
class YellowEyesPact : public Pact {
public:
    static constexpr float SoulsPerFever = 50.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Yellow Eyes";
        Listen(EventManager::PieceStatusChanged, &YellowEyesPact::PieceStatusChanged);
    }

private:
    void PieceStatusChanged(PieceStatusChangedArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsPlayers(*piece)) return;
        // PreviousCharges tells a new fever from an old one: 0 with Charges 1 pays, 1 with Charges
        // 1 does not, and a change announced with Charges 0 is dropped either way.
        if (args.Status != PieceStatus::FEVERISH || args.PreviousCharges != 0 || args.Charges <= 0) return;
        if (PointManager* points = PointManager::Instance.Get())
            points->AddSouls(SoulsPerFever, piece->transform().Position());
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, YellowEyesPact);
