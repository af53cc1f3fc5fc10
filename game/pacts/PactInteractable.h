#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/pacts/AbilityTag.h"
#include "game/progression/MapInteractable.h"

namespace engine {
class Image;
class Label;
class Texture;
}  // namespace engine

// The Pact Crystal on the shop's board: the player flicks a piece at it to buy the visit's pact offer. It shows its
// price and the two row tags (unless a listener hides them), and a tooltip about what it holds.
class PactInteractable : public MapInteractable {
public:
    static constexpr const char* TooltipTitle = "Pact Crystal";
    static constexpr const char* PurchasedText = "The Pact Crystal has already been purchased.";
    static constexpr const char* HiddenText = "The shop's contents are hidden.";

    engine::Handle<engine::Label> pactCostText;
    engine::Handle<engine::GameObject> crystal;
    engine::Handle<engine::Image> ability1, ability2;  // the two tags' pictures
    std::shared_ptr<engine::Texture> hiddenSprite;     // shown in place of a tag
    engine::Handle<engine::GameObject> abilityImages;  // holds the two pictures
    bool purchaseable = false;

    void Start() override;
    void OnDisable() override;

    void SetPurchaseable(bool b);
    void SetSprites(AbilityTag tag1, AbilityTag tag2);
    void Disable();

    void Entered() override;
    void Exited() override;

    // "The shop currently contains BURST and VOID pacts." for the shop's two row tags.
    static std::string ContentsText(AbilityTag first, AbilityTag second);

private:
    // Raises PactTypesDisplayed with a fresh record; whether the tags may show.
    static bool TagsDisplayed();
};
