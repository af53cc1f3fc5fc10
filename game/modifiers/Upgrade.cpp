/*
 * Runs an upgrade from joining the manager's list to announcing its completion.
 */
#include "game/modifiers/Upgrade.h"

#include <algorithm>

#include "game/core/EventManager.h"
#include "game/modifiers/UpgradeManager.h"

void Upgrade::RegisterUpgrade() {
    UpgradeManager* manager = UpgradeManager::Instance.Get();
    if (!manager) return;
    manager->RegisteredUpgrades.push_back(this);
    // The effect's first step runs inside this call, so the upgrade has to be listed beforehand.
    manager->StartEffect(*this);
}

engine::Routine Upgrade::ApplyUpgrade() {
    co_await engine::NextFrame();
    // Leaves the list before the announcement, so UpgradeComplete listeners no longer see this
    // upgrade as running.
    UnregisterUpgrade();
    UpgradeArgs args;
    EventManager::UpgradeComplete.Raise(args);
}

void Upgrade::UnregisterUpgrade() {
    if (UpgradeManager* manager = UpgradeManager::Instance.Get()) std::erase(manager->RegisteredUpgrades, this);
}
