/*
 * Each finished elimination runs through one handler, which filters on the contact method kept in
 * the piece's turn data, then pays at its position.
 */
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceTurnData.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Every piece knocked out with a bolt as the last thing that moved it pays Albedo.
class PurifyingFlamePact : public Pact {
public:
    PurifyingFlamePact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Purifying Flame";
        Listen(EventManager::PostEliminated, &PurifyingFlamePact::PostEliminated);
    }

private:
    void PostEliminated(PostEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        // Without the piece or its turn data the last contact cannot be read, so nothing is paid.
        if (!piece || !piece->TurnData || piece->TurnData->LastContactMethod != PieceContactMethod::BOLT) return;
        // Only the payment depends on the point manager; OnTriggered is raised for a qualifying
        // knockout either way.
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), piece->transform().Position(), true);
        OnTriggered.Raise();
    }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 6}};
};

SOULSHOT_REGISTER(Pact, PurifyingFlamePact);
