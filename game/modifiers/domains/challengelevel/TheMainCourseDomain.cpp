#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Domain.h"
#include "game/progression/Shop.h"

// The ascended Lord of Gluttony's rule: an upgraded shop no longer makes the Pact Crystal cheaper.
class TheMainCourseDomain : public Domain {
public:
    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &TheMainCourseDomain::GameStarted);
    }

    void GameStarted(bool) {
        if (Shop* shop = Shop::Instance.Get()) shop->ShopUpgradeReducesCost = false;
    }
};

SOULSHOT_REGISTER(Domain, TheMainCourseDomain);
