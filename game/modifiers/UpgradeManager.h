#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/modifiers/Upgrade.h"
#include "game/modifiers/UpgradeAsset.h"



// Makes upgrades from their assets and runs their effects; rolls the shop's upgrades by rarity.
class UpgradeManager : public engine::Component {
public:
    static inline engine::Handle<UpgradeManager> Instance;

    // The rarity roll's cumulative thresholds (fractions 0..1) at creation and after Reset.
    static constexpr float DefaultCommonChance = 0.875f;
    static constexpr float DefaultRareChance = 0.975f;
    static constexpr float DebugDelaySeconds = 2.0f;  // from start-up to the debug upgrades
    static constexpr const char* FruitOfKnowledgeIdentifier = "FruitOfKnowledgeUpgrade";
    static constexpr const char* FruitOfLifeIdentifier = "FruitOfLifeUpgrade";
    // The program's --dev-keys: the debug list ("Tuning/DebugUpgrades") is applied after start-up.
    static inline bool UseDebugUpgrades = false;
    static constexpr const char* DebugListPath = "Tuning/DebugUpgrades";

    std::vector<Upgrade*> RegisteredUpgrades;  // effects running, in start order
    // Every upgrade the shop and the roulette may offer; at wake, every upgrade asset of the content.
    std::vector<const UpgradeAsset*> availableUpgrades;
    std::vector<const UpgradeAsset*> debugUpgrades;  // applied a little after start-up
    float CommonChanceAggregated = DefaultCommonChance;
    float RareChanceAggregated = DefaultRareChance;

    const std::vector<const UpgradeAsset*>& AvailableUpgrades() const { return availableUpgrades; }
    // The first available asset with that identifier, or none.
    const UpgradeAsset* FindAvailableUpgrade(const std::string& identifier) const;

    ~UpgradeManager() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Makes an upgrade of the class the asset names and registers it: an effect without a first wait has been
    // applied when this returns. Nothing (an error in the log) for an identifier that names no upgrade class.
    void AddUpgrade(const UpgradeAsset& asset);
    // One asset of the list by the rarity roll; none (logged) when the pool the roll reaches is empty.
    const UpgradeAsset* GetRandomUpgradeAsset(const std::vector<const UpgradeAsset*>& upgradeList) const;
    // Empties the running list; running effects still finish and announce their end.
    void DestroyAllUpgrades();
    void Reset();
    void RemoveUpgrade(Upgrade& upgrade);

    // Starts an upgrade's effect on this object and keeps the upgrade alive until the effect has ended.
    void StartEffect(Upgrade& upgrade);

private:
    engine::Routine DebugUpgrades();
    void FreeFinished();

    struct Running {
        std::unique_ptr<Upgrade> upgrade;  // none for one registered by hand, which its maker keeps
        Upgrade* raw = nullptr;
        engine::RoutineHandle effect;
        bool started = false;  // the effect's first step has returned
    };
    std::vector<std::unique_ptr<Upgrade>> made;  // made, not yet started
    std::vector<Running> running;
};
