#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Domain.h"

// The ascended Lord of Wrath's rule: the interest stops at a low cap.
class TheConquerorDomain : public Domain {
public:
    static constexpr int InterestCap = 4;  // steps of interest paid at most

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &TheConquerorDomain::GameStarted);
    }

    void GameStarted(bool) {
        if (PointManager* points = PointManager::Instance.Get()) points->OverrideInterestCap = InterestCap;
    }
};

SOULSHOT_REGISTER(Domain, TheConquerorDomain);
