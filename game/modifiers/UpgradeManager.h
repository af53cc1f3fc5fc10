#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Upgrade;

// The run's upgrades and the chances that decide the rarity of the upgrades offered.
class UpgradeManager : public engine::Component {
public:
    static inline engine::Handle<UpgradeManager> Instance;

    static constexpr float DefaultCommonChance = 0.875f;  // fraction 0..1
    static constexpr float DefaultRareChance = 0.975f;    // fraction 0..1

    std::vector<Upgrade*> RegisteredUpgrades;
    float CommonChance = DefaultCommonChance;
    float RareChance = DefaultRareChance;

    void Awake() override;

    // Takes the upgrade into the manager's keeping and registers it.
    Upgrade* AddUpgrade(std::unique_ptr<Upgrade> upgrade);
    void DestroyAllUpgrades();
    void Reset();

private:
    std::vector<std::unique_ptr<Upgrade>> upgrades;
};
