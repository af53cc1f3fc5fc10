#pragma once
#include "engine/core/Handle.h"
#include "game/presentation/GameScreen.h"

namespace engine {
class Label;
}
class UpgradeAsset;

// The roulette's prize screen: the won upgrade's name and description, until the player confirms it; confirming
// hands it to the upgrade manager. The urn menu stays shut while it is shown.
class RouletteScreen : public GameScreen {
public:
    engine::Handle<engine::Label> prizeText;
    engine::Handle<engine::Label> prizeDescription;

    void SetUpgrade(const UpgradeAsset& asset);
    // The button's and the keyboard's confirmation.
    void Confirm();
    const UpgradeAsset* CurrentUpgrade() const { return currentUpgrade; }

    void EnableScreen() override;
    void DisableScreen() override;
    void DisableInstantly() override;
    void Update() override;

private:
    const UpgradeAsset* currentUpgrade = nullptr;
};
