/*
 * Presents one upgrade for sale: Init fixes the price and places the model, and the pointer
 * handlers show and hide its tooltip. The asset pointer set by Init is what the hover text reads,
 * so it must outlive the stand.
 */
#include "game/modifiers/UpgradeInteractable.h"

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/modifiers/ArtifactTooltip.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/core/EffectPlayer.h"
#include "game/presentation/Tooltip.h"
#include "game/presentation/utility/Hover.h"
#include "game/progression/Shop.h"

namespace {

constexpr const char* kAppearEffect = "SpawnIn";
constexpr float kAppearScale = 1.0f;
constexpr float kVanishScale = 2.0f;

}  // namespace

void UpgradeInteractable::Init(const UpgradeAsset& upgrade) {
    asset = &upgrade;
    UpgradeCostCalculatedArgs args;
    args.Asset = &upgrade;
    // Listeners adjust the price by writing to args.Cost. With a base of 40 and an addition of 10
    // they receive 50, and if one halves it, 25 is what gets stored.
    args.Cost = upgrade.Cost + (Shop::Instance ? Shop::Instance->SecondFloorShopCostAddition : 0);
    EventManager::UpgradeCostCalculated.Raise(args);
    cost = args.Cost;
    // A free shop charges nothing but keeps the price, which comes back when the shop stops being free.
    const bool free = Shop::Instance && Shop::Instance->ShopFree;
    if (costText) costText->SetText(free ? "0" : std::to_string(cost));
    if (costCanvas) costCanvas->SetActive(true);
    ShowModel();
}

void UpgradeInteractable::ShowModel() {
    const std::string path = asset->ModelPath();
    // Needs both a template under the path and a parent to hang it on; lacking either, the default
    // model is shown instead.
    engine::GameObject* model = engine::Templates::Has(path) && parent
                                    ? engine::Templates::Instantiate(path, &parent->transform())
                                    : nullptr;
    if (!model) {
        if (defaultModel) defaultModel->SetActive(true);
        return;
    }
    // Puts the model at its parent's origin, whatever offset the template was authored with.
    model->transform().SetLocalPosition(glm::vec3(0.0f));
    // The same models lie on the rug as artifacts, where they name the artifact on hover; here the stand does.
    if (auto* tip = model->GetComponentInChildren<ArtifactTooltip>(true)) GetScene()->Destroy(tip);
    if (auto* hover = model->GetComponentInChildren<Brackenfold::Utility::Hover>(true)) hover->RandomPhase = true;
}

void UpgradeInteractable::Start() {
    if (EffectPlayer* fx = EffectPlayer::Current.Get()) fx->PlayVFX(kAppearEffect, transform().Position(), kAppearScale);
}

void UpgradeInteractable::OnDisable() {
    // Hidden here as well as in Exited, since the stand can be disabled while the pointer is still
    // on it.
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), true);
    // The same effect as on appearing, at twice the scale.
    if (EffectPlayer* fx = EffectPlayer::Current.Get()) fx->PlayVFX(kAppearEffect, transform().Position(), kVanishScale);
}

void UpgradeInteractable::Entered() {
    // Before Init there is no asset to describe, so hovering shows nothing.
    if (!asset || !Tooltip::Instance) return;
    Tooltip::Instance->ShowInfo(asset->DisplayName, asset->UpgradeDescription, gameObject(), false);
}

void UpgradeInteractable::Exited() {
    // An exit can arrive once the stand is no longer alive, and then its game object must not be
    // used.
    if (Tooltip::Instance && IsAlive()) Tooltip::Instance->HideInfo(gameObject(), false);
}
