/*
 * Fills one card of a pact offer and passes the player's choice to the shop screen. SetPact sets
 * up everything for an asset, taking the description from the held pact if there is one and
 * otherwise from a throwaway instance. The pointer handlers then reuse that text and the rarity's
 * color. Select blocks further hover effects until the next SetPact, which makes the card ready
 * for another offer.
 */
#include "game/pacts/PactOption.h"

#include <memory>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/Tooltip.h"
#include "game/progression/ShopScreen.h"

namespace {

// The glows and the upgrade mark are optional; an unset one is skipped.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

glm::vec4 PactOption::RarityColor(bool hovered) const {
    // With no asset the card takes the legendary colors, although SetPact shows no glow for it.
    const Rarity rarity = referenceAsset ? referenceAsset->Rarity : Rarity::LEGENDARY;
    if (int(rarity) == int(Rarity::RARE)) return hovered ? rareColorHovered : rareColor;
    if (rarity == Rarity::COMMON) return hovered ? commonColorHovered : commonColor;
    return hovered ? legendaryColorHovered : legendaryColor;
}

void PactOption::SetPact(const PactAsset* asset) {
    referenceAsset = asset;
    selected = false;
    if (img) img->color = RarityColor(false);
    // -1 stands for no asset and matches none of the glows below.
    const int rarity = asset ? int(asset->Rarity) : -1;
    Show(commonVFX, rarity == int(Rarity::COMMON));
    Show(rareVFX, rarity == int(Rarity::RARE));
    Show(legendaryVFX, rarity == int(Rarity::LEGENDARY));
    // Cleared on every call, since the card may last have shown an upgrade; only a held pact turns
    // it on again.
    Show(upgradeableObj, false);
    if (!asset) {
        if (nameText) nameText->SetText("");
        if (descText) descText->SetText("");
        return;
    }
    if (nameText) nameText->SetText(asset->DisplayName);

    PactManager* manager = PactManager::Instance.Get();
    // The held instance describes itself here, with the upgrade flag set, so no temporary pact is
    // needed.
    if (Pact* owned = manager ? manager->FindRegisteredPact(asset->PactIdentifier) : nullptr) {
        Show(upgradeableObj, true);
        if (descText) descText->SetText(owned->GetFormattedDescription(true));
        return;
    }
    // Made only to produce the text: it is never registered and is freed when this method returns.
    // Its asset must be set before the description is asked for.
    std::unique_ptr<Pact> temporary = engine::ClassRegistry<Pact>::Create(asset->PactIdentifier);
    if (!temporary) {
        engine::Log::Info("Type is null! " + asset->PactIdentifier);
        // The card is reused from offer to offer: it must not go on describing the previous asset.
        if (descText) descText->SetText("");
        return;
    }
    temporary->AssetReference = asset;
    if (descText) descText->SetText(temporary->GetFormattedDescription(false));
}

void PactOption::OnPointerEnter(const engine::PointerEventData&) {
    if (selected || !referenceAsset) return;
    if (img) img->color = RarityColor(true);
    // The tooltip repeats the card's own description, so the two can't differ; without a
    // description label it shows only the name.
    if (Tooltip::Instance)
        Tooltip::Instance->ShowInfo(referenceAsset->DisplayName, descText ? descText->Text() : std::string(),
                                    gameObject(), true);
}

void PactOption::OnPointerExit(const engine::PointerEventData&) {
    // Not tied to selected, so a card clicked while hovered still goes back to its plain color.
    if (img) img->color = RarityColor(false);
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), false);
}

void PactOption::Select() {
    // Set before the shop is told, so that a pointer enter during that call does not open the
    // tooltip again.
    selected = true;
    if (referenceAsset && GameUI::Instance)
        if (ShopScreen* shop = GameUI::Instance->ShopScreen.Get()) shop->SelectPactAsset(*referenceAsset);
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), false);
}

// The glows stay off until the next SetPact turns on the one that matches its asset.
void PactOption::FadeVFX() {
    Show(commonVFX, false);
    Show(rareVFX, false);
    Show(legendaryVFX, false);
}

void PactOption::OnDisable() {
    // The card can be switched off while the pointer is still on it; hiding here keeps its tooltip
    // from staying behind.
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), true);
}
