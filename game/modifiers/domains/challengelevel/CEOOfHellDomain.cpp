#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Domain.h"
#include "game/progression/Shop.h"

// The ascended Lord of Greed's rule: every upgrade on the shop's second floor costs a little more.
class CEOOfHellDomain : public Domain {
public:
    static constexpr int SecondFloorCostRise = 1;  // gold added to every second-floor upgrade

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &CEOOfHellDomain::GameStarted);
    }

    void GameStarted(bool) {
        if (Shop* shop = Shop::Instance.Get()) shop->SecondFloorShopCostAddition += SecondFloorCostRise;
    }
};

SOULSHOT_REGISTER(Domain, CEOOfHellDomain);
