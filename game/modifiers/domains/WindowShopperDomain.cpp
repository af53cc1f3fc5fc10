#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Domain.h"

// Pacts sell well and buy dear.
class WindowShopperDomain : public Domain {
public:
    static constexpr int PactSellAmount = 7;  // gold the urn pays for a sold pact
    static constexpr int PactCostRise = 1;    // gold added to the Pact Crystal's price

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &WindowShopperDomain::GameStarted);
    }

    void GameStarted(bool) {
        PointManager* points = PointManager::Instance.Get();
        if (!points) return;
        points->PactSellAmount = PactSellAmount;
        points->OverridePactCost += PactCostRise;
    }
};

SOULSHOT_REGISTER(Domain, WindowShopperDomain);
