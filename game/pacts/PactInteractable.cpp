/*
 * Drives the shop's crystal from its price label and tag pictures to its hover tooltip. Tag
 * pictures and tooltip both go through TagsDisplayed, which asks the event's listeners afresh on
 * each call, so a change in their answer reaches the pictures only at the next SetSprites. The
 * purchaseable flag set by SetPurchaseable also picks the tooltip's text.
 */
#include "game/pacts/PactInteractable.h"

#include <array>

#include "engine/services/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/TagIcons.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/Tooltip.h"
#include "game/progression/Shop.h"

void PactInteractable::Start() {
    if (FXManager* fx = FXManager::Instance.Get()) fx->PlayVFX("SpawnIn", transform().Position(), 1.0f, false);
    if (pactCostText && PointManager::Instance)
        pactCostText->SetText(engine::Mathf::Format(PointManager::Instance->GetPactCost(), "0"));
}

void PactInteractable::OnDisable() {
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), true);
}

void PactInteractable::SetPurchaseable(bool b) {
    purchaseable = b;
    if (crystal) crystal->SetActive(b);
    if (abilityImages) abilityImages->SetActive(b);
}

bool PactInteractable::TagsDisplayed() {
    PactTypesDisplayedArgs args;
    args.Display = true;
    // The record starts at true and is read back after the raise, so with no listener the tags
    // show.
    EventManager::PactTypesDisplayed.Raise(args);
    return args.Display;
}

void PactInteractable::SetSprites(AbilityTag tag1, AbilityTag tag2) {
    // Asked once for both pictures, so they are shown or hidden together.
    const bool display = TagsDisplayed();
    if (ability1) ability1->texture = display ? TagIcons::Sprite(tag1) : hiddenSprite;
    if (ability2) ability2->texture = display ? TagIcons::Sprite(tag2) : hiddenSprite;
}

void PactInteractable::Disable() {
    SetEnabled(false);
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), true);
}

std::string PactInteractable::ContentsText(AbilityTag first, AbilityTag second) {
    return "The shop currently contains " + std::string(AbilityTagName(first)) + " and " +
           std::string(AbilityTagName(second)) + " pacts.";
}

void PactInteractable::Entered() {
    MapInteractable::Entered();
    // The base class handles the enter first; a crystal switched off by Disable stops here and
    // opens no tooltip.
    if (!Enabled()) return;
    const bool display = TagsDisplayed();
    // Hidden wins over purchased: a bought crystal whose tags are hidden still gives the hidden
    // text.
    std::string text = HiddenText;
    if (display && purchaseable) {
        const Shop* shop = Shop::Instance.Get();
        const std::array<AbilityTag, 2> tags = shop ? shop->CurrentTags : std::array<AbilityTag, 2>{};
        text = ContentsText(tags[0], tags[1]);
    } else if (display) {
        text = PurchasedText;
    }
    if (Tooltip::Instance) Tooltip::Instance->ShowInfo(TooltipTitle, text, gameObject(), false);
}

void PactInteractable::Exited() {
    MapInteractable::Exited();
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), false);
}
