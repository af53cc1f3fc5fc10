/*
 * Acts after an elimination has gone through, reading the piece's ordained state and position from
 * the event's handle. Albedo is paid first and unconditionally, then the Rubedo roll follows at
 * the same spot.
 */
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"

// Pays Albedo for every ordained piece eliminated; at level 4 sometimes a Rubedo as well.
class RegicidePact : public Pact {
public:
    static constexpr float RubedoChance = 0.05f;  // 0..1

    RegicidePact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Regicide";
        Listen(EventManager::PostEliminated, &RegicidePact::PostEliminated);
    }

private:
    void PostEliminated(PostEliminatedArgs& args) {
        Piece* piece = args.Piece.Get();
        PointManager* points = PointManager::Instance.Get();
        // The position read below relies on this test turning away a null piece.
        if (!PactPieces::IsOrdained(piece) || !points) return;
        const glm::vec3 at = piece->transform().Position();
        points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), at, true);
        GameResources* resources = GameResources::Instance.Get();
        // Missing resources cost only the bonus, since the Albedo is already paid. At upgradeIndex
        // 3 an elimination gives 5 Albedo and, one time in twenty on average, a Rubedo.
        if (upgradeIndex > 2 && resources && resources->PercentageChance(ChanceType::POSITIVE, RubedoChance))
            points->AddRubedo(1.0f, at, true);
    }

    UpgradeableInt albedoCount{"1", {2, 3, 4, 5}};
};

SOULSHOT_REGISTER(Pact, RegicidePact);
