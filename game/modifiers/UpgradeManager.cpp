/*
 * Turns upgrade assets into running effects, owns the effect objects until they finish, and draws
 * random upgrades by rarity. AddUpgrade makes an object and parks it in `made`; its registration
 * reaches StartEffect, which moves it to `running` beside the handle of its routine. Finished
 * entries are swept at the next AddUpgrade, so an effect never frees the object whose code it is
 * still executing. RegisteredUpgrades holds plain pointers and owns nothing.
 */
#include "game/modifiers/UpgradeManager.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentReader.h"
#include "engine/services/Random.h"
#include "game/core/GameResources.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/Upgrade.h"

namespace {

// Keeps list order and repeats, so an asset listed twice is twice as likely to be drawn.
std::vector<const UpgradeAsset*> OfRarity(const std::vector<const UpgradeAsset*>& list, Rarity rarity) {
    std::vector<const UpgradeAsset*> pool;
    for (const UpgradeAsset* asset : list)
        if (asset && asset->Rarity == rarity) pool.push_back(asset);
    return pool;
}

const UpgradeAsset* FirstWithIdentifier(const std::vector<const UpgradeAsset*>& list, const std::string& id) {
    for (const UpgradeAsset* asset : list)
        if (asset && asset->UpgradeIdentifier == id) return asset;
    return nullptr;
}

}  // namespace

// Defined where Upgrade is a complete type, which the owning pointers need to delete it.
UpgradeManager::~UpgradeManager() = default;

void UpgradeManager::Awake() {
    Instance = this;
    // A list filled beforehand is kept. The pointers stay valid because LoadAll's assets live as
    // long as the process.
    if (availableUpgrades.empty())
        for (const UpgradeAsset& asset : UpgradeAsset::LoadAll()) availableUpgrades.push_back(&asset);
    if (!UseDebugUpgrades) return;
    const engine::ContentReader list = engine::ContentReader::Open(DebugListPath)["Upgrades"];
    for (const engine::ContentReader& entry : list.Elements()) {
        const std::string id = entry.AsString("");
        if (const UpgradeAsset* asset = FindAvailableUpgrade(id)) debugUpgrades.push_back(asset);
        else entry.Error("names no upgrade asset: " + id);
    }
}

void UpgradeManager::Start() { StartRoutine(DebugUpgrades()); }

void UpgradeManager::OnDestroy() {
    RegisteredUpgrades.clear();
    if (Instance == this) Instance = nullptr;
}

engine::Routine UpgradeManager::DebugUpgrades() {
    co_await engine::WaitForSeconds(DebugDelaySeconds);
    // Iterates over a copy, since each added upgrade runs its first step inside this loop and may
    // change the member list.
    const std::vector<const UpgradeAsset*> list = debugUpgrades;
    for (const UpgradeAsset* asset : list)
        if (asset) AddUpgrade(*asset);
}

const UpgradeAsset* UpgradeManager::FindAvailableUpgrade(const std::string& identifier) const {
    return FirstWithIdentifier(availableUpgrades, identifier);
}

void UpgradeManager::AddUpgrade(const UpgradeAsset& asset) {
    FreeFinished();
    std::unique_ptr<Upgrade> upgrade = engine::ClassRegistry<Upgrade>::Create(asset.UpgradeIdentifier);
    if (!upgrade) {
        engine::Log::Error("Upgrade " + asset.DisplayName + " names no upgrade class; it is not applied");
        return;
    }
    Upgrade* raw = upgrade.get();
    // Ownership must be in `made` before registration, because StartEffect looks for the object
    // there.
    made.push_back(std::move(upgrade));
    raw->RegisterUpgrade();
    // A kind whose registration started nothing is done with.
    std::erase_if(made, [raw](const std::unique_ptr<Upgrade>& u) { return u.get() == raw; });
}

void UpgradeManager::StartEffect(Upgrade& upgrade) {
    Running entry;
    entry.raw = &upgrade;
    // An upgrade not found in `made` still runs, but its entry owns nothing.
    for (auto it = made.begin(); it != made.end(); ++it)
        if (it->get() == &upgrade) {
            entry.upgrade = std::move(*it);
            made.erase(it);
            break;
        }
    running.push_back(std::move(entry));
    // The first step may add upgrades of its own, which grows the list: the entry is found again afterwards.
    engine::RoutineHandle effect = StartRoutine(upgrade.ApplyUpgrade());
    for (Running& r : running)
        if (r.raw == &upgrade) {
            r.effect = effect;
            // Until this is set, FreeFinished skips the entry. A first step that adds another
            // upgrade triggers a sweep while this handle is still empty, and would otherwise free
            // the upgrade under its own code.
            r.started = true;
        }
}

void UpgradeManager::FreeFinished() {
    std::erase_if(running, [](const Running& r) { return r.started && !r.effect.IsRunning(); });
}

const UpgradeAsset* UpgradeManager::GetRandomUpgradeAsset(const std::vector<const UpgradeAsset*>& upgradeList) const {
    engine::Random& random = engine::Random::Instance();
    const float a = random.Value();
    if (const ArtifactManager* artifacts = ArtifactManager::Instance.Get()) {
        const bool knowledge = artifacts->FruitOfKnowledge() != nullptr;
        const bool life = artifacts->FruitOfLife() != nullptr;
        // True when exactly one fruit is held; the second roll then decides whether its
        // counterpart is returned ahead of any rarity. If the list lacks that fruit, the normal
        // draw goes on with the first roll.
        if (knowledge != life) {
            const float b = random.Value();
            const float chance = GameResources::Instance ? GameResources::Instance->SecondLegendaryFruitChance : 0.0f;
            if (b <= chance)
                if (const UpgradeAsset* fruit =
                        FirstWithIdentifier(upgradeList, knowledge ? FruitOfLifeIdentifier : FruitOfKnowledgeIdentifier))
                    return fruit;
        }
    }
    std::vector<const UpgradeAsset*> pool;
    const std::vector<const UpgradeAsset*> common = OfRarity(upgradeList, Rarity::COMMON);
    // The thresholds are cumulative: with 0.6 and 0.9, a roll of 0.5 is common, 0.75 rare and 0.95
    // legendary. An empty pool falls back towards common, never upwards.
    if (a <= CommonChanceAggregated) {
        pool = common;
    } else if (a <= RareChanceAggregated) {
        pool = OfRarity(upgradeList, Rarity::RARE);
        if (pool.empty()) pool = common;
    } else {
        pool = OfRarity(upgradeList, Rarity::LEGENDARY);
        // Equal thresholds leave rare no share of the roll, so an empty legendary pool then skips
        // rare and goes straight to common.
        if (pool.empty() && RareChanceAggregated > CommonChanceAggregated) pool = OfRarity(upgradeList, Rarity::RARE);
        if (pool.empty()) pool = common;
    }
    if (pool.empty()) {
        engine::Log::Error("The upgrade roll found no upgrade to draw in its pool; nothing is drawn");
        return nullptr;
    }
    return pool[std::size_t(random.Range(0, int(pool.size())))];
}

void UpgradeManager::DestroyAllUpgrades() {
    // Restarts from the front each time, because unregistering shortens the list.
    while (!RegisteredUpgrades.empty()) {
        Upgrade* first = RegisteredUpgrades.front();
        first->UnregisterUpgrade();
        // A kind that stays listed must not hold the loop.
        if (!RegisteredUpgrades.empty() && RegisteredUpgrades.front() == first)
            RegisteredUpgrades.erase(RegisteredUpgrades.begin());
    }
}

void UpgradeManager::Reset() {
    CommonChanceAggregated = DefaultCommonChance;
    RareChanceAggregated = DefaultRareChance;
}

void UpgradeManager::RemoveUpgrade(Upgrade& upgrade) { upgrade.UnregisterUpgrade(); }
