/*
 * After the effect delay, takes the generic pact pool and shows it as an offer, with a filter only
 * when the pool holds a rare pact.
 */
#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "game/modifiers/PactOffer.h"
#include "game/modifiers/Upgrade.h"
#include "game/pacts/PactManager.h"

// Offers generic pacts on the shop screen, the first of them rare when the pool has a rare one.
class GenericPactRareUpgrade : public Upgrade {
public:
    engine::Routine ApplyUpgrade() override {
        co_await engine::WaitForSeconds(EffectDelaySeconds);
        PactManager* pacts = PactManager::Instance.Get();
        const std::vector<const PactAsset*> pool = pacts ? pacts->GetGenericPactPool() : std::vector<const PactAsset*>{};
        const auto isRare = [](const PactAsset* asset) { return asset && asset->Rarity == Rarity::RARE; };
        // Without this check a pool with no rare pact would have every candidate refused by the
        // filter.
        if (std::any_of(pool.begin(), pool.end(), isRare))
            PactOffer::Show(pool, [isRare](const std::vector<const PactAsset*>& row, const PactAsset& asset) {
                // An empty row accepts only a rare pact; once the row holds one, any candidate
                // passes.
                return isRare(&asset) || std::any_of(row.begin(), row.end(), isRare);
            });
        else
            PactOffer::Show(pool);
        co_await Upgrade::ApplyUpgrade();
    }
};

SOULSHOT_REGISTER(Upgrade, GenericPactRareUpgrade);
