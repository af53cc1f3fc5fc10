#include "game/progression/ShopScreen.h"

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

void ShopScreen::DisableScreen() {
    GameScreen::DisableScreen();
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(nullptr, true);
}
