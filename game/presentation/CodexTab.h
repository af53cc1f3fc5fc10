#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "game/pacts/AbilityTag.h"

namespace engine {
class Image;
}

// One tag tab of the codex: clicking it (a button bound to Codex::FilterCodex) adds its tag to the filter or takes
// it out; hovering it names the tag.
class CodexTab : public engine::Component, public engine::PointerHandler {
public:
    AbilityTag Tag = AbilityTag::BURST;
    engine::Handle<engine::Image> img;  // its own image, found when it wakes

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Paints the tab yellow (selected) or white.
    void Enable();
    void Disable();

    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
};
