#include "game/modifiers/UpgradeManager.h"

#include "game/modifiers/Upgrade.h"

void UpgradeManager::Awake() { Instance = this; }

Upgrade* UpgradeManager::AddUpgrade(std::unique_ptr<Upgrade> upgrade) {
    if (!upgrade) return nullptr;
    upgrades.push_back(std::move(upgrade));
    upgrades.back()->RegisterUpgrade();
    return upgrades.back().get();
}

void UpgradeManager::DestroyAllUpgrades() {
    while (!RegisteredUpgrades.empty()) {
        Upgrade* first = RegisteredUpgrades.front();
        first->UnregisterUpgrade();
        if (!RegisteredUpgrades.empty() && RegisteredUpgrades.front() == first) RegisteredUpgrades.erase(RegisteredUpgrades.begin());
    }
}

void UpgradeManager::Reset() {
    CommonChance = DefaultCommonChance;
    RareChance = DefaultRareChance;
}
