#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Label;
}
struct ChallengeAsset;

// One challenge button of the Lord of Greed's wager box: names its challenge, tells its description while the
// pointer rests on it, and picks it when clicked.
class GreedChallengeOption : public engine::Component, public engine::PointerHandler {
public:
    const ChallengeAsset* AssetReference = nullptr;
    engine::Handle<engine::Label> titleText;

    void SetChallengeAsset(const ChallengeAsset* asset);
    // The button's click: the current enemy, which must be the Lord of Greed, takes this challenge.
    void Select();

    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
};
