#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Domain.h"

// Pacts at a fixed price, bought blind: the Pact Crystal never shows what types it holds.
class LeftHandedPathDomain : public Domain {
public:
    static constexpr int PactCost = 5;  // gold the Pact Crystal asks

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &LeftHandedPathDomain::GameStarted);
        Listen(EventManager::PactTypesDisplayed, this, &LeftHandedPathDomain::PactTypesDisplayed);
        engine::Log::Info("REGISTERED");
    }

    void UnregisterDomain() override {
        const bool wasRegistered = IsRegistered();
        Domain::UnregisterDomain();
        if (wasRegistered) engine::Log::Info("UNREGISTERED");
    }

    void GameStarted(bool) {
        if (PointManager* points = PointManager::Instance.Get()) points->OverridePactCost = PactCost;
    }

    void PactTypesDisplayed(PactTypesDisplayedArgs& args) { args.Display = false; }
};

SOULSHOT_REGISTER(Domain, LeftHandedPathDomain);
