/*
 * Listens for finished eliminations and turns those by the void into Souls, with the amount read
 * at the current upgrade level.
 */
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/void/VoidAuras.h"

// Every void elimination pays extra Souls, whoever caused it and whoever owned the piece.
class NihilistPact : public Pact {
public:
    NihilistPact() { AddParameter(soulCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Nihilist";
        Listen(EventManager::PostEliminated, &NihilistPact::PostEliminated);
    }

private:
    void PostEliminated(PostEliminatedArgs& args) {
        if (args.Method != PieceEliminationMethod::VOID) return;
        // Raised before the point manager is looked up, so the pact triggers even when there is
        // none to pay into.
        OnTriggered.Raise();
        // A piece already gone gives no position, yet the Souls are still paid.
        if (PointManager* points = PointManager::Instance.Get())
            points->AddSouls(float(soulCount.Evaluate(upgradeIndex)), VoidAuras::PositionOf(args.Piece.Get()));
    }

    UpgradeableInt soulCount{"1", {25, 30, 40, 50}};
};

SOULSHOT_REGISTER(Pact, NihilistPact);
