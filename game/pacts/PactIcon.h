#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandler.h"
#include "game/presentation/GameInteractable.h"

namespace engine {
class Image;
class Label;
}  // namespace engine
class Pact;
struct PactAsset;

// One pact as a small hoverable icon: its name, its rarity's glow, its tag pictures, a red flash when the pact
// triggers and the tooltip with its description. The HUD's slots, the urn's and the shop's sell view show
// registered pacts; the codex shows assets, through a pact of the asset's class made only to describe it.
//
// The icons sit on the interface canvas, so the canvas's pointer events stand in for the world ray's enter and
// leave: they call the same Entered and Exited.
class PactIcon : public GameInteractable, public engine::PointerHandler {
public:
    static constexpr float FlashSeconds = 0.35f;     // the trigger flash ends at the first frame end past this, seconds
    static constexpr float FlashFadeRate = 4.0f;     // the flash's blend to white per second: white from 0.25 s on

    // Out of line, both: the temporary pact's class is only declared here.
    PactIcon();
    ~PactIcon() override;

    // The pact shown: a registered one, or the temporary pact made for an asset; none for an empty icon.
    engine::Handle<Pact> ReferencePact;
    // Raised with the icon when an icon that holds a pact is selected; the urn listens to it.
    engine::Event<PactIcon*> OnSelected;

    engine::Handle<engine::GameObject> imageObj;     // holds the single tag image
    engine::Handle<engine::GameObject> duoImageObj;  // holds a duo's two tag images
    engine::Handle<engine::Image> img;
    engine::Handle<engine::Image> duoImg1, duoImg2;
    engine::Handle<engine::Label> pactNameText;
    bool reactToTrigger = false;  // flashes when its pact triggers
    // The rarity glows, each optional.
    engine::Handle<engine::GameObject> commonFX, rareFX, legendaryFX;
    engine::RoutineHandle triggerRoutine;  // the running flash, or none

    bool Locked() const { return locked; }
    Pact* ShownPact() const { return ReferencePact.Get(); }

    // Shows a registered pact, or clears the icon for none; upgradeableOnly marks the next level in the tooltip.
    void SetPact(Pact* p, bool upgradeableOnly);
    // Shows an asset, registered or not (the codex); a locked asset shows the locked picture and no tooltip.
    void SetPactAsset(const PactAsset* asset);
    // Shows the glow of the asset's rarity, or none.
    void SetRarityStatus(const PactAsset* asset);
    void ResetIcon();

    // The flash, called by the shown pact's OnTriggered.
    void OnPactTriggered();
    // The click handler of the icon's button.
    void Selected();

    void Entered() override;
    void Exited() override;
    void OnPointerEnter(const engine::PointerEventData&) override { Entered(); }
    void OnPointerExit(const engine::PointerEventData&) override { Exited(); }
    void OnDestroy() override;

private:
    void Clear();
    void ShowTags(const PactAsset& asset);
    void Listen(Pact* pact);
    void StopListening();
    void SetImageColor(float whiteness);
    engine::Routine PactTriggerComplete();

    bool locked = false;
    bool upgradeableOnly = false;
    engine::Handle<Pact> listenedPact;  // the pact whose OnTriggered holds this icon's flash
    std::unique_ptr<Pact> temporaryPact;  // made for an asset; never registered
};
