/*
 * Drives the pact offer from the first card shown to the closing of the screen. An offer enters
 * through DisplayAssets, where a tag choice leads on to DisplayAssetList, or through
 * ShowPactsForPurchase; both paths fill the cards in ShowRow. SelectPactAsset then upgrades,
 * takes, or moves to the sell view, whose SellPact ends in the same Take. The shopReroll flag
 * tells RerollRoutine which kind of row it is replacing. An offer ends with skipped or selected
 * set and the screen disabled, and a waiting caller reads that through CompletedPurchase.
 */
#include "game/progression/ShopScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/core/Log.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactManager.h"
#include "game/pacts/PactOption.h"
#include "game/pacts/TagIcons.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/ScaleOnAppear.h"
#include "game/presentation/Tooltip.h"
#include "game/progression/Shop.h"
#include "game/progression/Urn.h"
#include "game/progression/UrnScreen.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void Show(const engine::Handle<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

// A pact without an asset is not counted, just as OpenSellView does not list it, so the limit and
// the sell view agree on what fills a slot.
int HeldNonGenericPacts(const PactManager& pacts) {
    int held = 0;
    for (const Pact* pact : pacts.RegisteredPacts)
        if (pact->AssetReference && !pact->AssetReference->HasTag(AbilityTag::GENERIC)) ++held;
    return held;
}

}  // namespace

bool ShopScreen::ChoosingTag() const { return ScreenEnabled() && tagTitle && tagTitle->ActiveSelf(); }

bool ShopScreen::Selling() const { return ScreenEnabled() && sellContent && sellContent->ActiveSelf(); }

std::vector<const PactAsset*> ShopScreen::OfferedAssets() const {
    std::vector<const PactAsset*> shown;
    for (const engine::Handle<PactOption>& option : options)
        if (option && option->gameObject()->ActiveSelf() && option->referenceAsset)
            shown.push_back(option->referenceAsset);
    return shown;
}

void ShopScreen::SetOptionsPressable(bool pressable) {
    for (const engine::Handle<PactOption>& option : options)
        if (option && option->Button()) option->Button()->interactable = pressable;
}

void ShopScreen::FadeOptionsVFX() {
    for (const engine::Handle<PactOption>& option : options)
        if (option) option->FadeVFX();
}

// Hides every card first, because a row may be shorter than the last one shown. Assets beyond the
// number of cards are left out, and an unset card loses the asset at its index.
void ShopScreen::ShowRow(const std::vector<const PactAsset*>& assets) {
    for (const engine::Handle<PactOption>& option : options) {
        if (!option) continue;
        option->gameObject()->SetActive(false);
        if (option->Button()) option->Button()->interactable = false;
    }
    for (std::size_t i = 0; i < assets.size() && i < options.size(); ++i) {
        PactOption* option = options[i].Get();
        if (!option) continue;
        option->gameObject()->SetActive(true);
        option->SetPact(assets[i]);
        if (option->Button()) option->Button()->interactable = true;
    }
    Show(skipButton, true);
}

void ShopScreen::DisplayAssets(AbilityTag tag1, AbilityTag tag2, const std::vector<const PactAsset*>& list1,
                               const std::vector<const PactAsset*>& list2) {
    EnableScreen();
    assetToPurchase = nullptr;
    shopReroll = false;
    ShowOfferView();
    // Only the addresses are kept, so both lists must outlive the offer. In return
    // DisplayAssetList picks up whatever the shop has put in them since.
    assetList1 = &list1;
    assetList2 = &list2;
    const AbilityTag tags[2] = {tag1, tag2};
    const engine::Handle<engine::Image>* images[2] = {&tag1Image, &tag2Image};
    const engine::Handle<engine::Label>* texts[2] = {&tag1Text, &tag2Text};
    for (int i = 0; i < 2; ++i) {
        const std::string name(AbilityTagName(tags[i]));
        if (*images[i]) (*images[i])->texture = TagIcons::Sprite(TagIconsFolder + name);
        if (*texts[i]) {
            (*texts[i])->SetText(name);
            Show(*texts[i], true);
        }
    }
    Show(tagTitle, true);
    Show(pactTitle, false);
    Show(skipButton, false);
    Show(rerollButton, false);
    // The cards stay hidden and unpressable until a tag is chosen and ShowRow turns them on.
    for (const engine::Handle<PactOption>& option : options) {
        if (!option) continue;
        option->gameObject()->SetActive(false);
        if (option->Button()) option->Button()->interactable = false;
    }
}

void ShopScreen::DisplayAssetList(int number) {
    selectedNumber = number;
    Show(tag1Text, false);
    Show(tag2Text, false);
    Show(tagTitle, false);
    Show(pactTitle, true);
    const std::vector<const PactAsset*>* row = number == 1 ? assetList1 : assetList2;
    ShowRow(row ? *row : std::vector<const PactAsset*>{});
    const Shop* shop = Shop::Instance.Get();
    Show(rerollButton, shop && shop->Upgraded);
    shopReroll = true;
}

void ShopScreen::ShowPactsForPurchase(const std::vector<const PactAsset*>& assets,
                                      const std::vector<const PactAsset*>& rerollAssets) {
    if (GameUI::Instance)
        if (UrnScreen* urn = GameUI::Instance->UrnScreen.Get(); urn && urn->ScreenEnabled()) urn->DisableScreen();
    Show(tag1Text, false);
    Show(tag2Text, false);
    Show(tagTitle, false);
    Show(pactTitle, true);
    ShowOfferView();
    shopReroll = false;
    // Cleared here because a flag left from an earlier offer would make CompletedPurchase true at
    // once.
    skipped = selected = false;
    ShowRow(assets);
    Show(rerollButton, !rerollAssets.empty());
    if (rerollAssets.empty()) selectionRerollPacts.reset();
    else selectionRerollPacts = rerollAssets;
}

void ShopScreen::Reroll() {
    Show(rerollButton, false);
    StartRoutine(RerollRoutine());
}

engine::Routine ShopScreen::RerollRoutine() {
    SetOptionsPressable(false);
    // The shrink runs as a routine of the card's own component, so the cards shrink side by side
    // while this routine waits RerollSeconds.
    for (const engine::Handle<PactOption>& option : options)
        if (option && option->ScaleOnAppear() && option->gameObject()->ActiveInHierarchy())
            option->ScaleOnAppear()->StartRoutine(option->ScaleOnAppear()->DelayDeactivate());
    FadeOptionsVFX();
    co_await engine::WaitForSeconds(RerollSeconds);
    if (shopReroll) {
        if (Shop* shop = Shop::Instance.Get()) shop->RerollPacts();
        DisplayAssetList(selectedNumber);
    } else {
        // Copied out before the reset, as the row must outlive the optional that holds it. The
        // call below passes no second row, so a direct offer gets one reroll.
        std::vector<const PactAsset*> again = selectionRerollPacts.value_or(std::vector<const PactAsset*>{});
        selectionRerollPacts.reset();
        ShowPactsForPurchase(again);
    }
    // DisplayAssetList shows the button again in an upgraded shop, so it has to be hidden after
    // the new row is up.
    Show(rerollButton, false);
}

void ShopScreen::Take(const PactAsset& asset) {
    SetOptionsPressable(false);
    FadeOptionsVFX();
    if (PactManager* pacts = PactManager::Instance.Get()) pacts->AddPact(asset);
    selected = true;
    DisableScreen();
}

void ShopScreen::SelectPactAsset(const PactAsset& asset) {
    PactManager* pacts = PactManager::Instance.Get();
    if (!pacts) return;
    // Ownership is tested before the slot limit: an upgrade takes no slot, so it goes through even
    // with five pacts held.
    if (Pact* owned = pacts->FindRegisteredPact(asset.PactIdentifier)) {
        SetOptionsPressable(false);
        owned->Upgrade();
        selected = true;
        DisableScreen();
        return;
    }
    // Five or more: a run modifier may have let a sixth in, and the sixth still has to make room.
    if (!asset.HasTag(AbilityTag::GENERIC) && HeldNonGenericPacts(*pacts) >= PactSlotLimit) {
        // With four non-generic pacts held a fifth is taken directly; with five held the new one
        // waits here for a sale.
        OpenSellView(asset);
        return;
    }
    Take(asset);
}

// Parks the asset in assetToPurchase and lists the sellable pacts. Icons are filled without gaps,
// since skipped generic pacts do not advance the index, and icons left over stay hidden.
void ShopScreen::OpenSellView(const PactAsset& asset) {
    assetToPurchase = &asset;
    for (const engine::Handle<PactIcon>& icon : pactIcons) Show(icon, false);
    std::size_t shown = 0;
    if (PactManager* pacts = PactManager::Instance.Get())
        for (Pact* pact : pacts->RegisteredPacts) {
            if (!pact->AssetReference || pact->AssetReference->HasTag(AbilityTag::GENERIC)) continue;
            if (shown >= pactIcons.size()) break;
            if (PactIcon* icon = pactIcons[shown++].Get()) {
                icon->gameObject()->SetActive(true);
                icon->SetPact(pact, false);
            }
        }
    // Switched back on by SellPact and CancelSell; another way out of the sell view would have to
    // do the same.
    Urn::MenuEnabled = false;
    Show(shopContent, false);
    Show(sellContent, true);
}

void ShopScreen::ShowOfferView() {
    Show(shopContent, true);
    Show(sellContent, false);
}

void ShopScreen::SellPact(PactIcon* icon) {
    Pact* pact = icon ? icon->ShownPact() : nullptr;
    if (!pact || !assetToPurchase) return;
    // The urn's sale: the pact goes for good and pays its price.
    UrnScreen* urn = GameUI::Instance ? GameUI::Instance->UrnScreen.Get() : nullptr;
    // Checked before anything changes, so a sale that cannot happen takes no pact and returns to
    // the offer.
    if (!urn) {
        engine::Log::Error("The pact offer has no urn menu to sell " + pact->PactName + " through; the sale is off.");
        CancelSell();
        return;
    }
    Urn::MenuEnabled = true;
    Show(sellContent, false);
    // The sale comes before Take, so that the old pact gives up its slot before the new one is
    // added.
    urn->SellPact(pact);
    // The pointer is read out first because the member is cleared before Take uses the asset.
    const PactAsset* asset = assetToPurchase;
    assetToPurchase = nullptr;
    Take(*asset);
}

void ShopScreen::CancelSell() {
    Urn::MenuEnabled = true;
    ShowOfferView();
}

void ShopScreen::Skip() {
    if (FXManager* fx = FXManager::Instance.Get()) fx->PlaySFX("PactSkip", 1.0f);
    skipped = true;
    DisableScreen();
}

void ShopScreen::DisableScreen() {
    GameScreen::DisableScreen();
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(nullptr, true);
    Show(skipButton, false);
}
