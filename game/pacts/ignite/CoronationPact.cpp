/*
 * One handler narrows all status changes down to the step from not ordained to ordained, then pays
 * Albedo where the piece stands.
 */
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"

// Whenever a piece, anyone's, becomes ordained (its charges go up from none), Albedo.
class CoronationPact : public Pact {
public:
    CoronationPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Coronation";
        Listen(EventManager::PieceStatusChanged, &CoronationPact::PieceStatusChanged);
    }

private:
    void PieceStatusChanged(PieceStatusChangedArgs& args) {
        const Piece* piece = args.Piece.Get();
        // Both ends of the change are tested: charges going 0 to 1 pass, while 1 to 2 and 1 to 0
        // do not. The position read below relies on IsOrdained being false for a null piece.
        if (args.Status != PieceStatus::ORDAINED || args.PreviousCharges != 0 || !PactPieces::IsOrdained(piece)) return;
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), piece->transform().Position());
        OnTriggered.Raise();
    }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 6}};
};

SOULSHOT_REGISTER(Pact, CoronationPact);
