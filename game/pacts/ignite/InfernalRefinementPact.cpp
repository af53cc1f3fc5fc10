/*
 * Each burn event leads to one chance roll through GameResources, and a win raises OnTriggered and
 * then pays Albedo at the level's rate.
 */
#include <optional>

#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Each burn, of any piece, may pay Albedo.
class InfernalRefinementPact : public Pact {
public:
    static constexpr float AlbedoChance = 0.1f;  // 0..1, per burn

    InfernalRefinementPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Infernal Refinement";
        Listen(EventManager::PieceBurned, &InfernalRefinementPact::PieceBurned);
    }

private:
    void PieceBurned(BurnArgs& args) {
        GameResources* resources = GameResources::Instance.Get();
        // Without GameResources there is no roll, so the burn pays nothing and OnTriggered stays
        // silent.
        if (!resources || !resources->PercentageChance(ChanceType::POSITIVE, AlbedoChance)) return;
        OnTriggered.Raise();
        // Stays empty when the piece is already gone; the Albedo is still paid, just without a
        // position, so a won roll is not lost with the piece.
        std::optional<glm::vec3> at;
        if (const Piece* piece = args.Piece.Get()) at = piece->transform().Position();
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), at, true);
    }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 6}};
};

SOULSHOT_REGISTER(Pact, InfernalRefinementPact);
