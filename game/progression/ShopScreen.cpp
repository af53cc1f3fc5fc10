#include "game/progression/ShopScreen.h"

#include "game/pacts/PactManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/Tooltip.h"
#include "game/progression/UrnScreen.h"

void ShopScreen::ShowPactsForPurchase(const std::vector<const PactAsset*>& assets,
                                      const std::vector<const PactAsset*>& rerollAssets) {
    if (GameUI::Instance)
        if (UrnScreen* urn = GameUI::Instance->UrnScreen.Get(); urn && urn->ScreenEnabled()) urn->DisableScreen();
    CompletedPurchase = false;
    offered = assets;
    rerollOffer = rerollAssets;
}

void ShopScreen::Skip() {
    CompletedPurchase = true;
    DisableScreen();
}

void ShopScreen::SelectPactAsset(const PactAsset& asset) {
    PactManager* manager = PactManager::Instance.Get();
    if (!manager) return;
    heldAsset = nullptr;
    if (Pact* owned = manager->FindRegisteredPact(asset.PactIdentifier)) {
        owned->Upgrade();
    } else {
        int held = 0;
        for (const Pact* pact : manager->RegisteredPacts)
            if (pact->AssetReference && !pact->AssetReference->HasTag(AbilityTag::GENERIC)) ++held;
        if (!asset.HasTag(AbilityTag::GENERIC) && held == MaxPacts) {
            heldAsset = &asset;
            return;
        }
        manager->AddPact(asset);
    }
    CompletedPurchase = true;
    DisableScreen();
}

void ShopScreen::DisableScreen() {
    GameScreen::DisableScreen();
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(nullptr, true);
}
