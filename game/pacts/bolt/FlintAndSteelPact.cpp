/*
 * Goes through the pieces each finished burst reports and adds Albedo at the position of every
 * Opus among them. The burst's owner is never looked at, and neither is the Opus's.
 */
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"

// Every burst that pushes the Opus, whoever set it off, pays Albedo.
class FlintAndSteelPact : public Pact {
public:
    FlintAndSteelPact() { AddParameter(albedoGain); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Flint and Steel";
        Listen(EventManager::PostBurst, &FlintAndSteelPact::PostBurst);
    }

private:
    void PostBurst(PostBurstArgs& args) {
        PointManager* points = PointManager::Instance.Get();
        if (!points) return;
        // Payment is per Opus, not per burst: at upgradeIndex 1 one Opus in the list pays 8, two
        // pay 16. Empty handles are skipped.
        for (const PieceRef& handle : args.Pieces)
            if (const Piece* piece = handle.Get(); piece && PactPieces::IsOpus(*piece))
                points->AddAlbedo(float(albedoGain.Evaluate(upgradeIndex)), piece->transform().Position());
    }

    UpgradeableInt albedoGain{"1", {4, 8, 12, 20}};
};

SOULSHOT_REGISTER(Pact, FlintAndSteelPact);
