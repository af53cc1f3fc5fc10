/*
 * Checks what the shop's Pact Crystal shows: its price, the crystal and its two tag pictures, and
 * the tooltip while it is for sale, sold, hidden or disabled. The fixture wires up a shop and an
 * inactive crystal, and each test activates the crystal once its own settings are in place. Hiding
 * works through an event whose listener clears a flag in the arguments, and the crystal follows
 * the answer both when it sets its sprites and when it is hovered.
 */
#include <gtest/gtest.h>

#include "app/UiBlocks.h"
#include "engine/ui/Graphic.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/PactInteractable.h"
#include "game/pacts/TagIcons.h"
#include "game/progression/Shop.h"
#include "tests/game/pacts/PactUiFixture.h"

namespace {

// Hides the shop's contents, as a debuff or a domain does.
struct ContentHider {
    // The arguments come by reference, so clearing the flag is the answer that whoever raised the
    // event reads back.
    void PactTypesDisplayed(PactTypesDisplayedArgs& args) { args.Display = false; }
};

// The Pact Crystal with its price label, crystal, tag pictures and the shop it belongs to.
class PactInteractableTest : public PactUiFixture {
protected:
    void SetUp() override {
        PactUiFixture::SetUp();
        shopObject = scene().CreateObject("Shop")->AddComponent<Shop>();
        // The tooltip sentence expected below names these two tags in this order.
        shopObject->CurrentTags = {AbilityTag::BURST, AbilityTag::VOID};
        engine::GameObject* go = scene().CreateObject("PactCrystal");
        // The object is off before the component is added, so whatever the crystal does on
        // becoming active comes after the fields below are set.
        go->SetActive(false);
        crystal = go->AddComponent<PactInteractable>();
        const glm::vec2 c{0.5f, 0.5f};
        crystal->pactCostText = UiBlocks::Text(scene(), "Cost", canvas, c, {0, 0}, {100, 40}, 20.0f,
                                               engine::TextAlignment::MIDDLE_CENTER, glm::vec4(1.0f));
        crystal->crystal = scene().CreateObject("Crystal", &go->transform());
        crystal->abilityImages = scene().CreateObject("Tags", &go->transform());
        crystal->ability1 = UiBlocks::Panel(scene(), "Tag1", canvas, c, {0, 0}, {10, 10}, glm::vec4(1.0f));
        crystal->ability2 = UiBlocks::Panel(scene(), "Tag2", canvas, c, {0, 0}, {10, 10}, glm::vec4(1.0f));
        crystal->hiddenSprite = TagIcons::Sprite(TagIcons::LockedPath);
    }
    void TearDown() override {
        // The event is static and outlives the fixture; a subscription left in place would point
        // at a destroyed hider. This also runs after tests that never subscribed.
        EventManager::PactTypesDisplayed.Unsubscribe(&hider, &ContentHider::PactTypesDisplayed);
        PactUiFixture::TearDown();
    }
    // Leaves the pointer on the crystal, so a test that needs a fresh hover calls Exited first.
    std::string Hovered() {
        crystal->Entered();
        driver_->RunFrames(6);
        return tip->descText->Text();
    }
    void HideContents() { EventManager::PactTypesDisplayed.Subscribe(&hider, &ContentHider::PactTypesDisplayed); }

    Shop* shopObject = nullptr;
    PactInteractable* crystal = nullptr;
    ContentHider hider;
};

TEST_F(PactInteractableTest, ItShowsThePactCostWhenItStarts) {
    // Set before activation, because the label is written when the crystal starts.
    points->OverridePactCost = 7;
    crystal->gameObject()->SetActive(true);
    driver_->RunFrames(1);
    EXPECT_EQ(Text(crystal->pactCostText), "7");
    // The shop's second floor takes one off the price.
    shopObject->Upgraded = true;
    shopObject->ShopUpgradeReducesCost = true;
    // The first crystal has already started, so a second one writes the price again, into the same
    // label: 7 less 1 is 6.
    PactInteractable* second = scene().CreateObject("Second")->AddComponent<PactInteractable>();
    second->pactCostText = crystal->pactCostText;
    driver_->RunFrames(1);
    EXPECT_EQ(Text(crystal->pactCostText), "6");
}

TEST_F(PactInteractableTest, PurchaseableShowsTheCrystalAndItsTagsAndTheTooltipSaysWhatItHolds) {
    crystal->gameObject()->SetActive(true);
    crystal->SetPurchaseable(true);
    EXPECT_TRUE(crystal->crystal->ActiveSelf() && crystal->abilityImages->ActiveSelf());
    EXPECT_EQ(Hovered(), "The shop currently contains BURST and VOID pacts.");
    EXPECT_EQ(tip->nameText->Text(), "Pact Crystal");
    crystal->Exited();

    crystal->SetPurchaseable(false);
    EXPECT_FALSE(crystal->crystal->ActiveSelf() || crystal->abilityImages->ActiveSelf());
    EXPECT_EQ(Hovered(), "The Pact Crystal has already been purchased.");
}

TEST_F(PactInteractableTest, AListenerCanHideTheContentsFromTheSpritesAndTheTooltip) {
    crystal->gameObject()->SetActive(true);
    crystal->SetSprites(AbilityTag::BURST, AbilityTag::VOID);
    EXPECT_EQ(crystal->ability1->texture, TagIcons::Sprite(AbilityTag::BURST));
    EXPECT_EQ(crystal->ability2->texture, TagIcons::Sprite(AbilityTag::VOID));

    // The listener is added after the real pictures were shown, so the next SetSprites has to
    // replace them.
    HideContents();
    crystal->SetSprites(AbilityTag::BURST, AbilityTag::VOID);
    EXPECT_EQ(crystal->ability1->texture, crystal->hiddenSprite);
    EXPECT_EQ(crystal->ability2->texture, crystal->hiddenSprite);
    // The hidden text takes the place of both the for-sale and the sold sentence.
    for (bool purchaseable : {true, false}) {
        crystal->SetPurchaseable(purchaseable);
        EXPECT_EQ(Hovered(), "The shop's contents are hidden.") << purchaseable;
    }
}

TEST_F(PactInteractableTest, ADisabledCrystalShowsNoTooltipAndClosesItsOwn) {
    crystal->gameObject()->SetActive(true);
    crystal->SetPurchaseable(true);
    crystal->Entered();
    EXPECT_EQ(TooltipTitle(), "Pact Crystal");
    // Disabling has to close the tooltip by itself, as no Exited call comes first.
    crystal->Disable();
    EXPECT_FALSE(crystal->Enabled());
    EXPECT_EQ(TooltipTitle(), "");
    crystal->Entered();
    EXPECT_EQ(TooltipTitle(), "");
}

}  // namespace
