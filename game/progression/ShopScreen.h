#pragma once
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/pacts/AbilityTag.h"
#include "game/presentation/GameScreen.h"

namespace engine {
class Image;
class Label;
}  // namespace engine
class PactIcon;
class PactOption;
struct PactAsset;

// The pact offer. The Pact Crystal's offer first asks for one of the round's two tags and then shows that tag's row;
// a direct offer (the generic pacts after a boss, rewards) shows its row at once, with a second row for one reroll
// when one is given. A pact already owned is upgraded instead; a sixth pact that is not generic opens the sell view,
// where one of the five must go first.
class ShopScreen : public GameScreen {
public:
    static constexpr int PactSlotLimit = 5;  // pacts that are not generic the player may hold
    static constexpr float RerollSeconds = 0.2f;  // the old cards shrink away before the new ones show, seconds
    static constexpr const char* TagIconsFolder = "TagIcons/";

    // Set in the scene.
    engine::Handle<engine::GameObject> shopContent;  // the offer view
    engine::Handle<engine::GameObject> sellContent;  // the sell view
    engine::Handle<engine::GameObject> tagTitle, pactTitle;
    engine::Handle<engine::Label> tag1Text, tag2Text;
    engine::Handle<engine::Image> tag1Image, tag2Image;
    engine::Handle<engine::GameObject> skipButton, rerollButton;
    std::vector<engine::Handle<PactOption>> options;  // at least three
    std::vector<engine::Handle<PactIcon>> pactIcons;  // the sell view's, at least five

    // The Pact Crystal's two rows: the shop's own lists, so a re-roll of the shop shows through.
    const std::vector<const PactAsset*>* assetList1 = nullptr;
    const std::vector<const PactAsset*>* assetList2 = nullptr;
    int selectedNumber = 1;   // the tag chosen on the Pact Crystal's offer
    bool shopReroll = false;  // the row on show is the Pact Crystal's, whose reroll re-rolls the shop
    // The direct offer's reroll row; none once it has been used or when the offer has none.
    std::optional<std::vector<const PactAsset*>> selectionRerollPacts;
    const PactAsset* assetToPurchase = nullptr;  // waiting in the sell view for a pact to make room
    bool skipped = false;
    bool selected = false;

    bool CompletedPurchase() const { return skipped || selected; }
    // What is on show: the tag buttons, the row, the sell view.
    bool ChoosingTag() const;
    bool Selling() const;
    // The row's assets as the cards show them, in order.
    std::vector<const PactAsset*> OfferedAssets() const;

    // The Pact Crystal's offer: the two tags to choose from, each with its row.
    void DisplayAssets(AbilityTag tag1, AbilityTag tag2, const std::vector<const PactAsset*>& list1,
                       const std::vector<const PactAsset*>& list2);
    // The tag buttons' handler (1 or 2).
    void DisplayAssetList(int number);
    // A direct offer; the caller enables the screen first and waits for CompletedPurchase. An empty reroll row is
    // no reroll.
    void ShowPactsForPurchase(const std::vector<const PactAsset*>& assets,
                              const std::vector<const PactAsset*>& rerollAssets = {});
    // A card's choice.
    void SelectPactAsset(const PactAsset& asset);

    // Buttons.
    void Reroll();
    void Skip();
    void CancelSell();
    // The sell view's icons: the icon's pact goes, and the waiting one comes.
    void SellPact(PactIcon* icon);

    // Also forces the tooltip shut and hides the skip button.
    void DisableScreen() override;

private:
    void ShowRow(const std::vector<const PactAsset*>& assets);
    void SetOptionsPressable(bool pressable);
    void FadeOptionsVFX();
    void OpenSellView(const PactAsset& asset);
    void ShowOfferView();
    // Takes the asset (an upgrade for a pact already owned), then closes the screen.
    void Take(const PactAsset& asset);
    engine::Routine RerollRoutine();
};
