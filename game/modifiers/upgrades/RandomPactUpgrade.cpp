#include <array>

#include "engine/core/ClassRegistry.h"
#include "engine/services/Random.h"
#include "game/modifiers/PactOffer.h"
#include "game/modifiers/Upgrade.h"
#include "game/pacts/PactManager.h"

// Offers pacts of one randomly chosen tag on the shop screen, as the shop's own rows would take them.
class RandomPactUpgrade : public Upgrade {
public:
    static constexpr std::array<AbilityTag, 6> TagPool = {AbilityTag::IGNITE, AbilityTag::BURST, AbilityTag::BOLT,
                                                          AbilityTag::VOID,   AbilityTag::ORDAIN, AbilityTag::RITUAL};

    engine::Routine ApplyUpgrade() override {
        co_await engine::WaitForSeconds(EffectDelaySeconds);
        const AbilityTag tag = TagPool[std::size_t(engine::Random::Instance().Range(0, int(TagPool.size())))];
        PactManager* pacts = PactManager::Instance.Get();
        std::vector<const PactAsset*> pool;
        if (pacts)
            for (const PactAsset* asset : pacts->AvailablePacts())
                if (asset && asset->HasTag(tag)) pool.push_back(asset);
        // Fewer assets of the tag than a row's length may pass the shop's filter; the row then ends shorter.
        PactOffer::Show(pool, [pacts, tag](const std::vector<const PactAsset*>& row, const PactAsset& asset) {
            return pacts && pacts->FilterPactForShop(row, asset, tag, static_cast<Rarity>(1));
        });
        co_await Upgrade::ApplyUpgrade();
    }
};

SOULSHOT_REGISTER(Upgrade, RandomPactUpgrade);
