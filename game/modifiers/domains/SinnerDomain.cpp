#include <string>

#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Domain.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/modifiers/UpgradeManager.h"

// Better odds of rare and legendary upgrades, and every forbidden fruit on the second floor at one price.
class SinnerDomain : public Domain {
public:
    static constexpr float CommonChance = 0.85f;  // upgrade roll at or below this: a common upgrade
    static constexpr float RareChance = 0.95f;    // ... at or below this: a rare one; above it, a legendary one
    static constexpr int FruitCost = 15;          // gold, whatever the shop adds to the second floor
    static constexpr const char* Fruit = "Fruit";  // matched in the display name, case and all

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &SinnerDomain::GameStarted);
        Listen(EventManager::UpgradeCostCalculated, this, &SinnerDomain::UpgradeCostCalculated);
    }

    void GameStarted(bool) {
        if (UpgradeManager* upgrades = UpgradeManager::Instance.Get()) {
            upgrades->CommonChanceAggregated = CommonChance;
            upgrades->RareChanceAggregated = RareChance;
        }
    }

    void UpgradeCostCalculated(UpgradeCostCalculatedArgs& args) {
        if (args.Asset && args.Asset->DisplayName.find(Fruit) != std::string::npos) args.Cost = FruitCost;
    }
};

SOULSHOT_REGISTER(Domain, SinnerDomain);
