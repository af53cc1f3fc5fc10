/*
 * Pays Albedo from the event that follows an elimination, filtered by method alone; the amount is
 * read anew at each payment, so an upgrade counts from the next one.
 */
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/void/VoidAuras.h"

// Every void elimination pays Albedo, whoever caused it and whoever owned the piece.
class StardustPact : public Pact {
public:
    StardustPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Stardust";
        Listen(EventManager::PostEliminated, &StardustPact::PostEliminated);
    }

private:
    void PostEliminated(PostEliminatedArgs& args) {
        // Neither the piece nor its owner is looked at, so a missing piece doesn't block the
        // payment; it only leaves the payment without a position.
        if (args.Method != PieceEliminationMethod::VOID) return;
        OnTriggered.Raise();
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), VoidAuras::PositionOf(args.Piece.Get()), false);
    }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 6}};
};

SOULSHOT_REGISTER(Pact, StardustPact);
