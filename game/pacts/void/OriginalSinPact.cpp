#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/void/VoidAuras.h"

// A piece that was not summoned pays Albedo when it is knocked off the board or falls into the void. It pays as the
// elimination is announced, so also when a later listener cancels it.
class OriginalSinPact : public Pact {
public:
    OriginalSinPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Original Sin";
        Listen(EventManager::PieceEliminated, &OriginalSinPact::PieceEliminated);
    }

private:
    void PieceEliminated(PieceEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        if (!piece || !piece->Parameters || piece->Parameters->IsSummoned) return;
        if (args.Method != PieceEliminationMethod::BASE_RULES && args.Method != PieceEliminationMethod::VOID) return;
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), piece->transform().Position(), true);
        OnTriggered.Raise();
    }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 10}};
};

SOULSHOT_REGISTER(Pact, OriginalSinPact);
