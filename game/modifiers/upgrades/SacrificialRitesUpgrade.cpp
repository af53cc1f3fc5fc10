#include "engine/core/ClassRegistry.h"
#include "game/core/PointManager.h"
#include "game/modifiers/PactPickUpgrade.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactManager.h"

// Sells a pact the player picks in the urn menu, maxed ones included.
class SacrificialRitesUpgrade : public PactPickUpgrade {
public:
    engine::Routine ApplyUpgrade() override {
        co_await engine::WaitForSeconds(EffectDelaySeconds);
        PactManager* pacts = PactManager::Instance.Get();
        if (!pacts || pacts->RegisteredPacts.empty()) {
            co_await Oops("You don't have any pacts to sell.");
        } else {
            Pact* picked = nullptr;
            std::vector<Rarity> rarities = {Rarity::COMMON, Rarity::RARE, Rarity::LEGENDARY};
            co_await PickPact(rarities, false, "CHOOSE A PACT TO SELL", &picked);
            if (picked && PactManager::Instance) {
                PactManager::Instance->DestroyPact(picked);
                // The amount is read after the pact is gone: a pact may change it as it leaves.
                if (PointManager* points = PointManager::Instance.Get()) points->AddCoins(points->PactSellAmount);
            }
        }
        co_await Upgrade::ApplyUpgrade();
    }
};

SOULSHOT_REGISTER(Upgrade, SacrificialRitesUpgrade);
