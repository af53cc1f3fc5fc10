#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Domain.h"

// The ascended Lord of Envy's rule: every pact costs 1 more, on top of whatever price the run already set.
class TheFulfilledDomain : public Domain {
public:
    static constexpr int PactCostRise = 1;  // gold added to the Pact Crystal's price

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &TheFulfilledDomain::GameStarted);
    }

    void GameStarted(bool) {
        if (PointManager* points = PointManager::Instance.Get()) points->OverridePactCost += PactCostRise;
    }
};

SOULSHOT_REGISTER(Domain, TheFulfilledDomain);
