#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine
struct PactAsset;
class ScaleOnAppear;

// A pact card of the shop's offer: the asset's name and description on a card coloured by its rarity, a marker when
// buying it upgrades a pact the player owns (the description then marks the next level's values), and the keyword
// explanations beside it on hover.
class PactOption : public engine::Component, public engine::PointerHandler {
public:
    engine::Handle<engine::Image> img;  // the card's background, coloured by rarity
    engine::Handle<engine::Label> nameText, descText;
    glm::vec4 commonColor{0.32f, 0.24f, 0.36f, 1.0f}, commonColorHovered{0.42f, 0.32f, 0.47f, 1.0f};
    glm::vec4 rareColor{0.16f, 0.27f, 0.52f, 1.0f}, rareColorHovered{0.22f, 0.36f, 0.66f, 1.0f};
    glm::vec4 legendaryColor{0.58f, 0.43f, 0.1f, 1.0f}, legendaryColorHovered{0.72f, 0.55f, 0.16f, 1.0f};
    engine::Handle<engine::GameObject> upgradeableObj;  // shown when the offer upgrades an owned pact
    engine::Handle<engine::Button> button;
    engine::Handle<::ScaleOnAppear> scale;
    engine::Handle<engine::GameObject> commonVFX, rareVFX, legendaryVFX;  // the rarity effects, each optional
    const PactAsset* referenceAsset = nullptr;
    bool selected = false;

    engine::Button* Button() const { return button.Get(); }
    ::ScaleOnAppear* ScaleOnAppear() const { return scale.Get(); }

    void SetPact(const PactAsset* asset);
    // The card's button: takes the asset to the shop screen.
    void Select();
    void FadeVFX();

    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
    void OnDisable() override;

private:
    glm::vec4 RarityColor(bool hovered) const;
};
