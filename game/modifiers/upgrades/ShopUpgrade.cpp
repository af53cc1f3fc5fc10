/*
 * Sets a flag on the shop, or skips that when there is none, then runs the common end.
 */
#include "engine/core/ClassRegistry.h"
#include "game/modifiers/Upgrade.h"
#include "game/progression/Shop.h"

// Upgrades the shop at once.
class ShopUpgrade : public Upgrade {
public:
    engine::Routine ApplyUpgrade() override {
        if (Shop* shop = Shop::Instance.Get()) shop->Upgraded = true;
        co_await Upgrade::ApplyUpgrade();
    }
};

SOULSHOT_REGISTER(Upgrade, ShopUpgrade);
