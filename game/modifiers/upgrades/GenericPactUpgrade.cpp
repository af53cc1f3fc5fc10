/*
 * Waits for the effect delay, then shows the generic pact pool unfiltered and finishes with the
 * base routine. Without a PactManager the offer is still shown, with an empty pool.
 */
#include "engine/core/ClassRegistry.h"
#include "game/modifiers/PactOffer.h"
#include "game/modifiers/Upgrade.h"
#include "game/pacts/PactManager.h"

// Offers generic pacts on the shop screen.
class GenericPactUpgrade : public Upgrade {
public:
    engine::Routine ApplyUpgrade() override {
        co_await engine::WaitForSeconds(EffectDelaySeconds);
        PactManager* pacts = PactManager::Instance.Get();
        PactOffer::Show(pacts ? pacts->GetGenericPactPool() : std::vector<const PactAsset*>{});
        co_await Upgrade::ApplyUpgrade();
    }
};

SOULSHOT_REGISTER(Upgrade, GenericPactUpgrade);
