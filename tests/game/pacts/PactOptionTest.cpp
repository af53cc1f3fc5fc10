/*
 * Drives one shop card through the pact manager and shop screen that the fixture builds, and reads
 * the outcome back from the card's labels, colours and glow objects. SetPact fills the card from
 * an asset without registering anything; Select then hands that asset on, so a test calls SetPact
 * first. What Select leads to depends on what the manager holds: a new pact is registered, an
 * owned one gains a level, and with five held the asset waits in the shop screen. Hovering is
 * imitated by calling the pointer handlers directly with empty event data.
 */
#include <gtest/gtest.h>

#include "app/UiBlocks.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Graphic.h"
#include "game/pacts/PactOption.h"
#include "tests/game/pacts/PactUiFixture.h"

namespace {

// One shop card on the fixture's canvas: its background, name and description, the upgrade marker and a glow per
// rarity.
class PactOptionTest : public PactUiFixture {
protected:
    // The base set-up has to run first: it makes the canvas the card is placed on and the manager
    // and shop screen that the tests look at.
    void SetUp() override {
        PactUiFixture::SetUp();
        const glm::vec2 c{0.5f, 0.5f};
        engine::Image* back = UiBlocks::Panel(scene(), "Card", canvas, c, {0, 0}, {300, 420}, glm::vec4(1.0f));
        card = back->gameObject()->AddComponent<PactOption>();
        card->img = back;
        card->nameText = UiBlocks::Text(scene(), "Name", back->gameObject(), c, {0, 150}, {280, 60}, 30.0f,
                                        engine::TextAlignment::MIDDLE_CENTER, glm::vec4(1.0f));
        card->descText = UiBlocks::Text(scene(), "Desc", back->gameObject(), c, {0, 0}, {280, 200}, 20.0f,
                                        engine::TextAlignment::UPPER_LEFT, glm::vec4(1.0f));
        card->upgradeableObj = UiBlocks::Widget(scene(), "Upgrade", back->gameObject(), c, {0, 200}, {40, 40})
                                   ->gameObject();
        // The array holds the addresses of the card's own handles, so the loop below fills the
        // three fields themselves and not copies of them.
        engine::Handle<engine::GameObject>* glows[3] = {&card->commonVFX, &card->rareVFX, &card->legendaryVFX};
        for (auto* glow : glows) *glow = UiBlocks::Widget(scene(), "VFX", back->gameObject(), c, {0, 0}, {1, 1})->gameObject();
        // One frame passes with the card fully wired before a test calls SetPact on it.
        driver_->RunFrames(1);
    }
    PactOption* card = nullptr;
};

TEST_F(PactOptionTest, AnOfferOfAnOwnedPactShowsTheMarkerAndMarksTheNextLevelsValues) {
    Pact* bonfire = pacts->AddPact(Asset("BonfirePact"));
    bonfire->Upgrade();  // level 2
    card->SetPact(&Asset("BonfirePact"));
    EXPECT_TRUE(card->upgradeableObj->ActiveSelf());
    EXPECT_EQ(Text(card->nameText), "Bonfire");
    // The label is compared with the description of the registered level 2 pact, so the card has
    // to describe the owned pact and not a fresh one made from the asset.
    EXPECT_EQ(Text(card->descText), bonfire->GetFormattedDescription(true));
    // Summon count 1/2/3/4: level 2 pale yellow as the pact's own, level 3 orange as the one it would reach.
    EXPECT_NE(Text(card->descText).find("<color=#fffdbf>2</color>/<color=orange>3</color>"), std::string::npos)
        << Text(card->descText);
}

TEST_F(PactOptionTest, AnOfferOfANewPactDescribesItFromLevelOneWithoutTheMarker) {
    card->SetPact(&Asset("BonfirePact"));
    EXPECT_FALSE(card->upgradeableObj->ActiveSelf());
    EXPECT_NE(Text(card->descText).find("(<color=orange>1</color>/2/3/4)"), std::string::npos) << Text(card->descText);
    // Showing an offer must not register it: the manager is still empty after SetPact, and a pact
    // joins it through Select.
    EXPECT_TRUE(pacts->RegisteredPacts.empty());
}

TEST_F(PactOptionTest, TheCardTakesItsRaritysColoursAndGlow) {
    struct Case {
        const char* pact;
        glm::vec4 PactOption::*normal;
        glm::vec4 PactOption::*hovered;
        engine::Handle<engine::GameObject> PactOption::*glow;
    };
    // Pointers to members let one loop read a different colour pair and glow from the same card:
    // for AlluringDancePact, card->*c.normal is card->rareColor.
    const Case cases[] = {
        {"BonfirePact", &PactOption::commonColor, &PactOption::commonColorHovered, &PactOption::commonVFX},
        {"AlluringDancePact", &PactOption::rareColor, &PactOption::rareColorHovered, &PactOption::rareVFX},
    };
    for (const Case& c : cases) {
        card->SetPact(&Asset(c.pact));
        EXPECT_EQ(card->img->color, card->*c.normal) << c.pact;
        // Exactly one of the three glows may be on. The second case follows a common card, so it
        // also shows that SetPact turns the former glow off.
        for (auto glow : {&PactOption::commonVFX, &PactOption::rareVFX, &PactOption::legendaryVFX})
            EXPECT_EQ((card->*glow)->ActiveSelf(), glow == c.glow) << c.pact;
        card->OnPointerEnter({});
        EXPECT_EQ(card->img->color, card->*c.hovered) << c.pact;
        card->OnPointerExit({});
        EXPECT_EQ(card->img->color, card->*c.normal) << c.pact;
    }
    // The legendary case works on a local copy with its rarity changed, which leaves the manager's
    // own asset as it was. The copy lives until the test ends, so it outlasts the card's use of
    // it.
    PactAsset legendary = Asset("BonfirePact");
    legendary.Rarity = Rarity::LEGENDARY;
    card->SetPact(&legendary);
    EXPECT_EQ(card->img->color, card->legendaryColor);
    EXPECT_TRUE(card->legendaryVFX->ActiveSelf());
    card->FadeVFX();
    EXPECT_FALSE(card->legendaryVFX->ActiveSelf());
}

TEST_F(PactOptionTest, HoveringShowsTheKeywordPanelAloneAndASelectedCardIgnoresTheHover) {
    card->SetPact(&Asset("BonfirePact"));
    card->OnPointerEnter({});
    EXPECT_TRUE(tip->descriptionOnly);
    EXPECT_EQ(tip->lastActivator.Get(), card->gameObject());
    card->Select();
    // The colour is read after Select, so the comparison asks whether the later hover changes a
    // selected card, whatever colour selecting gave it.
    const glm::vec4 normal = card->img->color;
    card->OnPointerEnter({});
    EXPECT_EQ(card->img->color, normal);
}

TEST_F(PactOptionTest, SelectingTakesTheAssetToTheShopScreen) {
    card->SetPact(&Asset("BonfirePact"));
    card->Select();
    EXPECT_TRUE(card->selected);
    ASSERT_EQ(pacts->RegisteredPacts.size(), 1u);
    EXPECT_EQ(pacts->RegisteredPacts[0]->AssetReference, &Asset("BonfirePact"));
    EXPECT_TRUE(shop->CompletedPurchase());
    // Offered again, the owned pact goes up a level.
    card->SetPact(&Asset("BonfirePact"));
    // The same card is selected a second time after a new SetPact, so the earlier selection must
    // not block it. The count stays at one pact and its level goes from 1 to 2.
    card->Select();
    EXPECT_EQ(pacts->RegisteredPacts.size(), 1u);
    EXPECT_EQ(pacts->RegisteredPacts[0]->Level(), 2);
}

TEST_F(PactOptionTest, WithFivePactsHeldANewOneIsKeptForTheSaleInsteadOfAdded) {
    for (const char* id : {"AbyssWatcherPact", "AlluringDancePact", "AlmsPact", "BonfirePact", "CallFromBeyondPact"})
        pacts->AddPact(Asset(id));
    // The flag is cleared before the card is used, so a purchase that counts as complete at the
    // end could not be left over from the set-up.
    shop->selected = false;
    card->SetPact(&Asset("ChosenKindPact"));
    card->Select();
    EXPECT_EQ(pacts->RegisteredPacts.size(), 5u);
    EXPECT_EQ(shop->assetToPurchase, &Asset("ChosenKindPact"));
    EXPECT_FALSE(shop->CompletedPurchase());
}

TEST_F(PactOptionTest, AnAssetOfNoClassIsLoggedAndLeavesNoDescription) {
    card->SetPact(&Asset("BonfirePact"));
    // The copy keeps Bonfire's name and changes the identifier alone, which is why the name label
    // still reads "Bonfire" while no class is found for the description.
    PactAsset stray = Asset("BonfirePact");
    stray.PactIdentifier = "NoSuchPact";
    // The capture starts after the valid SetPact, so the count of 1 belongs to the stray asset.
    // That earlier call also left a description on the card, which the stray one has to clear.
    LogCapture log;
    card->SetPact(&stray);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, {"Type is null! NoSuchPact"}), 1);
    EXPECT_EQ(Text(card->descText), "");
    EXPECT_EQ(Text(card->nameText), "Bonfire");
}

}  // namespace
