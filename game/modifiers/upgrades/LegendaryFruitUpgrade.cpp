/*
 * After the effect delay, asks the ArtifactManager which of the two fruits is held and grants a
 * missing one by its asset path. With no manager, or both fruits held, only the base routine runs.
 */
#include "engine/core/ClassRegistry.h"
#include "engine/services/Random.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/ArtifactUpgrade.h"

// Grants the fruit the player lacks (either, by a coin toss, when neither is held; none when both are).
class LegendaryFruitUpgrade : public ArtifactUpgrade {
public:
    static constexpr const char* KnowledgePath = "Abilities/Artifacts/FruitOfKnowledge";
    static constexpr const char* LifePath = "Abilities/Artifacts/FruitOfLife";

    LegendaryFruitUpgrade() : ArtifactUpgrade("") {}

    engine::Routine ApplyUpgrade() override {
        co_await engine::WaitForSeconds(EffectDelaySeconds);
        if (ArtifactManager* manager = ArtifactManager::Instance.Get()) {
            // Both are read after the wait, so a fruit gained during the delay counts as held.
            const bool knowledge = manager->FruitOfKnowledge() != nullptr;
            const bool life = manager->FruitOfLife() != nullptr;
            if (!knowledge && !life) Grant(engine::Random::Instance().Range(0, 2) == 0 ? KnowledgePath : LifePath);
            else if (!knowledge) Grant(KnowledgePath);
            else if (!life) Grant(LifePath);
        }
        // Upgrade's routine is called by name, so any version in ArtifactUpgrade is bypassed.
        co_await Upgrade::ApplyUpgrade();
    }
};

SOULSHOT_REGISTER(Upgrade, LegendaryFruitUpgrade);
