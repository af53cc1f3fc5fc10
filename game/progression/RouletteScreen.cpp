/*
 * Shows a won upgrade and hands it over once it is confirmed. SetUpgrade keeps a pointer to the
 * asset and fills the labels; Update turns Return or Space into Confirm while the screen is
 * enabled and holds a prize. The show and hide overrides switch the shared Urn::MenuEnabled after
 * their base call.
 */
#include "game/progression/RouletteScreen.h"

#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/progression/Urn.h"

void RouletteScreen::SetUpgrade(const UpgradeAsset& asset) {
    currentUpgrade = &asset;
    if (engine::Label* name = prizeText.Get()) name->SetText(asset.DisplayName);
    if (engine::Label* description = prizeDescription.Get()) description->SetText(asset.UpgradeDescription);
}

void RouletteScreen::Confirm() {
    DisableInstantly();
    const UpgradeAsset* prize = currentUpgrade;
    // Cleared before the prize is added, so a second confirmation finds null and returns early.
    currentUpgrade = nullptr;
    if (!prize) return;
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get()) upgrades->AddUpgrade(*prize);
}

void RouletteScreen::EnableScreen() {
    GameScreen::EnableScreen();
    Urn::MenuEnabled = false;
}

void RouletteScreen::DisableScreen() {
    GameScreen::DisableScreen();
    Urn::MenuEnabled = true;
}

void RouletteScreen::DisableInstantly() {
    GameScreen::DisableInstantly();
    Urn::MenuEnabled = true;
}

void RouletteScreen::Update() {
    if (!screenEnabled || !currentUpgrade) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::RETURN) || engine::Input::GetKeyDown(engine::KeyCode::SPACE))
        Confirm();
}
