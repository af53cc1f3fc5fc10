/*
 * Shows one pact as tag images, a rarity effect and a name, with a tooltip on hover and a red
 * flash when the pact triggers. SetPact shows a pact owned elsewhere, while SetPactAsset makes a
 * temporary pact that the icon owns, so both feed the same tooltip code. Either call first drops
 * the old trigger subscription. The flash is a routine that fades the images from red back towards
 * white, and a new trigger restarts it.
 */
#include "game/pacts/PactIcon.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "game/pacts/TagIcons.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/PointsScreen.h"
#include "game/presentation/Tooltip.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetSprite(const engine::Handle<engine::Image>& image, const std::string& path) {
    if (image) image->texture = TagIcons::Sprite(path);
}

}  // namespace

// Defined here, where Pact is a complete type, because destroying the owned temporary pact needs
// its destructor.
PactIcon::PactIcon() = default;
PactIcon::~PactIcon() = default;

void PactIcon::SetPact(Pact* p, bool upgradeable) {
    upgradeableOnly = upgradeable;
    // Must come before the temporary pact can be freed below, while the old subscription can still
    // be taken back.
    StopListening();
    ReferencePact = p;
    // The icon's own temporary pact may be passed back in; freeing it then would leave the icon
    // showing a dead object.
    if (p != temporaryPact.get()) temporaryPact.reset();
    locked = false;
    if (!p) {
        Clear();
        return;
    }
    if (reactToTrigger) Listen(p);
    if (pactNameText) pactNameText->SetText(p->PactName);
    SetRarityStatus(p->AssetReference);
    if (p->AssetReference) ShowTags(*p->AssetReference);
}

void PactIcon::SetPactAsset(const PactAsset* asset) {
    StopListening();
    locked = false;
    if (!asset) {
        ReferencePact = nullptr;
        temporaryPact.reset();
        Clear();
        return;
    }
    // Made first and freed after, so the handle never points at the previous asset's pact.
    std::unique_ptr<Pact> made = engine::ClassRegistry<Pact>::Create(asset->PactIdentifier);
    if (!made) {
        // Nothing can describe an asset no class plays; the icon must not go on showing the previous pact either.
        ReferencePact = nullptr;
        temporaryPact.reset();
        Clear();
        return;
    }
    made->AssetReference = asset;
    temporaryPact = std::move(made);
    ReferencePact = temporaryPact.get();
    SetRarityStatus(asset);

    // Without a manager the pact counts as unlocked. A locked one keeps its rarity effect but
    // returns before listening, so it does not flash.
    if (PactManager* manager = PactManager::Instance.Get(); manager && !manager->IsPactUnlocked(*asset)) {
        Show(imageObj, true);
        Show(duoImageObj, false);
        SetSprite(img, TagIcons::LockedPath);
        locked = true;
        // The name of whatever the icon showed before would otherwise stay on a locked pact.
        if (pactNameText) pactNameText->SetText("");
        return;
    }
    if (reactToTrigger) Listen(temporaryPact.get());
    // The temporary pact is not registered, and PactName is set on registering, so the name comes
    // from the asset.
    if (pactNameText) pactNameText->SetText(asset->DisplayName);
    ShowTags(*asset);
}

void PactIcon::SetRarityStatus(const PactAsset* asset) {
    // Without an asset the value is -1 instead of a rarity, which is how Clear turns the effects
    // off.
    const int rarity = asset ? int(asset->Rarity) : -1;
    Show(commonFX, rarity == int(Rarity::COMMON));
    Show(rareFX, rarity == int(Rarity::RARE));
    Show(legendaryFX, rarity == int(Rarity::LEGENDARY));
}

void PactIcon::ResetIcon() {
    Show(imageObj, false);
    Show(duoImageObj, false);
}

void PactIcon::Clear() {
    SetRarityStatus(nullptr);
    ResetIcon();
    if (pactNameText) pactNameText->SetText("");
}

void PactIcon::ShowTags(const PactAsset& asset) {
    if (asset.Tags.empty()) {
        ResetIcon();
        return;
    }
    const bool duo = asset.Tags.size() > 1;
    Show(imageObj, !duo);
    Show(duoImageObj, duo);
    if (duo) {
        // A duo shows its first two tags; further ones are ignored.
        SetSprite(duoImg1, TagIcons::PathOf(asset.Tags[0]));
        SetSprite(duoImg2, TagIcons::PathOf(asset.Tags[1]));
    } else {
        SetSprite(img, TagIcons::PathOf(asset.Tags[0]));
    }
}

void PactIcon::Listen(Pact* pact) {
    pact->OnTriggered.Subscribe(this, &PactIcon::OnPactTriggered);
    // Remembered apart from ReferencePact, because an icon can show a pact without listening to
    // it.
    listenedPact = pact;
}

void PactIcon::StopListening() {
    // The handle reads none once the pact is destroyed, so there is then nothing to unsubscribe
    // from.
    if (Pact* pact = listenedPact.Get()) pact->OnTriggered.Unsubscribe(this, &PactIcon::OnPactTriggered);
    listenedPact = nullptr;
}

void PactIcon::OnDestroy() {
    // The event must not keep calling an icon that is gone, and the tooltip it may have opened
    // must close with it.
    StopListening();
    Exited();
}

void PactIcon::Entered() {
    GameInteractable::Entered();
    Pact* pact = ReferencePact.Get();
    if (!pact || locked || !Tooltip::Instance) return;
    const std::string title = pact->AssetReference ? pact->AssetReference->DisplayName : pact->PactName;
    Tooltip::Instance->ShowInfo(title, pact->GetFormattedDescription(upgradeableOnly), gameObject(), false);
}

void PactIcon::Exited() {
    GameInteractable::Exited();
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), false);
}

void PactIcon::Selected() {
    // A locked icon still holds its pact and so raises the event too; an empty one stays silent.
    if (ReferencePact) OnSelected.Raise(this);
}

void PactIcon::SetImageColor(float whiteness) {
    // Only green and blue follow the argument: 0 gives pure red, 1 gives white, which leaves the
    // sprite's own colours.
    const glm::vec4 color(1.0f, whiteness, whiteness, 1.0f);
    for (const engine::Handle<engine::Image>* image : {&duoImg1, &duoImg2, &img})
        if (engine::Image* i = image->Get()) i->color = color;
}

void PactIcon::OnPactTriggered() {
    SetImageColor(0.0f);
    // A hidden icon has no frames to fade in: it stays red until a flash it can show completes.
    const GameUI* ui = GameUI::Instance.Get();
    const PointsScreen* hud = ui ? ui->PointsScreen.Get() : nullptr;
    if (!gameObject()->ActiveInHierarchy() || !hud || !hud->ScreenEnabled()) return;
    // Two fades at once would both write the colour every frame, so the running one is stopped
    // first.
    if (triggerRoutine) StopRoutine(triggerRoutine);
    triggerRoutine = StartRoutine(PactTriggerComplete());
}

engine::Routine PactIcon::PactTriggerComplete() {
    float t = 0.0f;  // seconds since the trigger
    while (true) {
        // Time is added after the wait, so the first pass paints full red at t = 0. The clamp
        // holds white once FlashFadeRate * t passes 1.
        SetImageColor(std::clamp(FlashFadeRate * t, 0.0f, 1.0f));
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::DeltaTime();
        if (t > FlashSeconds) co_return;
    }
}
