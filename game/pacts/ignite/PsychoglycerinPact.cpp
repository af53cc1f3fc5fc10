/*
 * Once registered, the pact answers each finished burst by walking the pieces that burst reports
 * and paying at the position of each Opus among them. It keeps no state between bursts: the amount
 * is looked up from the current upgradeIndex at every payment.
 */
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"

// A burst of either side that pushes an Opus pays Souls; at level 4 sometimes a Rubedo as well. Its icon never
// flashes.
class PsychoglycerinPact : public Pact {
public:
    static constexpr float RubedoChance = 0.25f;  // 0..1, at level 4

    PsychoglycerinPact() { AddParameter(soulGain); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Psychoglycerin";
        Listen(EventManager::PostBurst, &PsychoglycerinPact::PostBurst);
    }

private:
    void PostBurst(PostBurstArgs& args) {
        PointManager* points = PointManager::Instance.Get();
        GameResources* resources = GameResources::Instance.Get();
        if (!points) return;
        for (const PieceRef& entry : args.Pieces) {
            const Piece* piece = entry.Get();
            // A handle whose piece is gone is skipped. Payment is per Opus, not per burst: two of
            // them at upgradeIndex 0 bring 40 Souls each, 80 in all.
            if (!piece || !PactPieces::IsOpus(*piece)) continue;
            const glm::vec3 at = piece->transform().Position();
            points->AddSouls(float(soulGain.Evaluate(upgradeIndex)), at);
            // The index counts from zero, so above 2 means the fourth table entry, 70 Souls. The
            // chance is rolled anew for each Opus.
            if (upgradeIndex > 2 && resources && resources->PercentageChance(ChanceType::POSITIVE, RubedoChance))
                points->AddRubedo(1.0f, at, true);
        }
    }

    UpgradeableInt soulGain{"1", {40, 50, 60, 70}};
};

SOULSHOT_REGISTER(Pact, PsychoglycerinPact);
