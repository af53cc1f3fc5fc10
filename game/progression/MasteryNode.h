#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

struct ChallengeAsset;
struct PactAsset;

// One challenge of the mastery tree: its border coloured complete, active or locked, the tag of the pact it unlocks,
// a check once complete, and a hover text. The state is taken each time it is shown.
class MasteryNode : public engine::Component, public engine::PointerHandler {
public:
    static constexpr glm::vec4 LockedColor{1.0f, 0.0f, 0.0f, 1.0f};

    const ChallengeAsset* assetReference = nullptr;
    engine::Handle<engine::Image> border, img, check;
    bool available = false;
    bool complete = false;

    void OnEnable() override;
    void Refresh();
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;

    // The first unlockable pact that names this challenge; none when it unlocks nothing.
    const PactAsset* UnlockedPact() const;
    // What hovering shows; an empty title shows nothing.
    void HoverText(std::string& title, std::string& text) const;

private:
    bool showedTooltip = false;
};
