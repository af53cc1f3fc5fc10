#pragma once
#include <vector>

#include "game/presentation/GameScreen.h"

class PactAsset;

// The pact offer: open while a pact choice is shown.
class ShopScreen : public GameScreen {
public:
    // True once the player has bought one of the offered pacts or skipped.
    bool CompletedPurchase = false;
    std::vector<const PactAsset*> offered;  // the cards on show
    std::vector<const PactAsset*> rerollOffer;  // what the reroll button shows; empty for no reroll button

    // Shows a card for each asset, with a skip button, and a reroll button when a second list is given.
    void ShowPactsForPurchase(const std::vector<const PactAsset*>& assets,
                              const std::vector<const PactAsset*>& rerollAssets = {});
    // The skip button.
    void Skip();
    // Also forces the tooltip shut.
    void DisableScreen() override;
};
