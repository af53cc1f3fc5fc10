#pragma once
#include <vector>

#include "game/presentation/GameScreen.h"

struct PactAsset;

// The pact offer: open while a pact choice is shown.
class ShopScreen : public GameScreen {
public:
    static constexpr int MaxPacts = 5;  // pacts that are not generic the player may hold

    // True once the player has bought one of the offered pacts or skipped.
    bool CompletedPurchase = false;
    std::vector<const PactAsset*> offered;  // the cards on show
    std::vector<const PactAsset*> rerollOffer;  // what the reroll button shows; empty for no reroll button

    // Shows a card for each asset, with a skip button, and a reroll button when a second list is given.
    void ShowPactsForPurchase(const std::vector<const PactAsset*>& assets,
                              const std::vector<const PactAsset*>& rerollAssets = {});
    // The skip button.
    void Skip();
    // A card's choice: upgrades the owned pact of that identifier, or adds the pact. With five pacts that are not
    // generic already held, the asset is kept in heldAsset and nothing is added: the player must sell one first.
    void SelectPactAsset(const PactAsset& asset);
    const PactAsset* heldAsset = nullptr;
    // Also forces the tooltip shut.
    void DisableScreen() override;
};
