#include "game/modifiers/Upgrade.h"

#include <algorithm>

#include "game/modifiers/UpgradeManager.h"

void Upgrade::RegisterUpgrade() {
    if (IsRegistered) return;
    IsRegistered = true;
    if (UpgradeManager* manager = UpgradeManager::Instance.Get()) manager->RegisteredUpgrades.push_back(this);
}

void Upgrade::UnregisterUpgrade() {
    IsRegistered = false;
    if (UpgradeManager* manager = UpgradeManager::Instance.Get()) std::erase(manager->RegisteredUpgrades, this);
}
