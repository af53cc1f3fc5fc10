/*
 * Decides the next press on the shop's pact offer and carries it out. For only reads the screen
 * and returns a choice, or nothing when there is nothing to press yet; Apply then makes the
 * matching call on the screen. Apply does not check the state again, so a choice should be used on
 * the screen state it was made from.
 */
#include "app/OfferChoice.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "game/pacts/PactOption.h"
#include "game/progression/ShopScreen.h"

namespace {

engine::RectTransform* RectOf(engine::GameObject* go) { return go ? go->GetComponent<engine::RectTransform>() : nullptr; }

// A pact already held, or a generic one, needs no free slot. Any other fits only while the
// non-generic pacts held are below the limit; held pacts without an asset are not counted.
bool TakesWithoutSale(const PactAsset& asset) {
    const PactManager* pacts = PactManager::Instance.Get();
    if (!pacts) return false;
    if (pacts->FindRegisteredPact(asset.PactIdentifier) || asset.HasTag(AbilityTag::GENERIC)) return true;
    int held = 0;
    for (const Pact* pact : pacts->RegisteredPacts)
        if (pact->AssetReference && !pact->AssetReference->HasTag(AbilityTag::GENERIC)) ++held;
    return held < ShopScreen::PactSlotLimit;
}

}  // namespace

std::optional<OfferChoice> OfferChoice::For(const ShopScreen& screen) {
    if (!screen.ScreenEnabled()) return std::nullopt;
    OfferChoice choice;
    // An open sale or tag choice is settled before the cards are looked at.
    if (screen.Selling()) {
        choice.kind = Kind::CANCEL_SELL;
        return choice;
    }
    if (screen.ChoosingTag()) {
        const bool firstEmpty = !screen.assetList1 || screen.assetList1->empty();
        const bool secondHolds = screen.assetList2 && !screen.assetList2->empty();
        choice.kind = Kind::TAG;
        // List numbers start at 1. The second is taken only when the first is missing or empty and
        // the second has something; if both are empty it stays 1.
        choice.index = firstEmpty && secondHolds ? 2 : 1;
        const engine::Handle<engine::Label>& button = choice.index == 1 ? screen.tag1Text : screen.tag2Text;
        choice.widget = button ? RectOf(button->gameObject()) : nullptr;
        return choice;
    }
    bool anyPressable = false;
    for (std::size_t i = 0; i < screen.options.size(); ++i) {
        const PactOption* option = screen.options[i].Get();
        if (!option || !option->gameObject()->ActiveSelf() || !option->referenceAsset) continue;
        if (!option->Button() || !option->Button()->interactable) continue;
        // Set before the slot test, so a row whose pressable cards would all need a sale ends in a
        // skip, not in waiting.
        anyPressable = true;
        if (!TakesWithoutSale(*option->referenceAsset)) continue;
        choice.kind = Kind::CARD;
        // The position among all the option slots, counting those passed over.
        choice.index = int(i);
        choice.asset = option->referenceAsset;
        choice.widget = RectOf(option->gameObject());
        return choice;
    }
    // Cards that are still growing in or shrinking away are waited for; an empty row is skipped.
    const bool rowShown = screen.skipButton && screen.skipButton->ActiveSelf();
    if (!rowShown || (!anyPressable && !screen.OfferedAssets().empty())) return std::nullopt;
    choice.kind = Kind::SKIP;
    choice.widget = RectOf(screen.skipButton.Get());
    return choice;
}

// The widget plays no part here: the call depends on the kind, with the index for a tag and the
// asset for a card.
void OfferChoice::Apply(ShopScreen& screen) const {
    switch (kind) {
        case Kind::TAG: screen.DisplayAssetList(index); break;
        case Kind::CARD:
            if (asset) screen.SelectPactAsset(*asset);
            break;
        case Kind::SKIP: screen.Skip(); break;
        case Kind::CANCEL_SELL: screen.CancelSell(); break;
    }
}
