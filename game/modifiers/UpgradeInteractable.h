#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progression/MapInteractable.h"

namespace engine {
class Label;
}
class UpgradeAsset;

// One stand of the shop's second floor: the upgrade's model, its price and its hover text.
class UpgradeInteractable : public MapInteractable {
public:
    engine::Handle<engine::GameObject> parent;        // where the model stands
    engine::Handle<engine::GameObject> defaultModel;  // shown for an upgrade without a model
    engine::Handle<engine::GameObject> costCanvas;    // the price label
    engine::Handle<engine::Label> costText;

    int Cost() const { return cost; }  // what the floor charges, gold
    const UpgradeAsset* AssetReference() const { return asset; }

    // Prices the stand (the asset's cost plus the floor's addition, as the UpgradeCostCalculated listeners leave
    // it), writes the label ("0" while the shop is free) and puts up the model.
    void Init(const UpgradeAsset& upgrade);

    void Start() override;
    void OnDisable() override;
    void Entered() override;
    void Exited() override;

private:
    void ShowModel();

    const UpgradeAsset* asset = nullptr;
    int cost = 0;
};
