#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Domain.h"

// The ascended Lord of Lust's rule: a sold pact pays nothing.
class TheUncensoredDomain : public Domain {
public:
    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &TheUncensoredDomain::GameStarted);
    }

    void GameStarted(bool) {
        if (PointManager* points = PointManager::Instance.Get()) points->PactSellAmount = 0;
    }
};

SOULSHOT_REGISTER(Domain, TheUncensoredDomain);
