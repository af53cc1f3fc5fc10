/*
 * Checks what a pact icon shows for the pact or asset it is given: the red flash on a trigger, the
 * tag badges with their rarity glow, the tooltip, and the lock. The tests share the first slot of
 * the HUD, fill it through SetPact or SetPactAsset, and then read its images, texts and object
 * states directly. Triggers are raised by hand and time is moved on with RunFrames, so a colour
 * can be compared after an exact number of frames. The HUD must be open for a flash to run, which
 * is why the fixture enables it before a test begins.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "game/pacts/TagIcons.h"
#include "tests/game/pacts/PactUiFixture.h"

namespace {

class PactIconTest : public PactUiFixture {
protected:
    // The base has to run first, as the HUD screen used here is inherited from it.
    void SetUp() override {
        PactUiFixture::SetUp();
        hudScreen->EnableScreen();
        driver_->RunFrames(1);
    }
    // The HUD's first slot, showing a pact the player holds.
    PactIcon* Slot(Pact* pact) {
        PactIcon* icon = hudScreen->pactIcons[0].Get();
        // False shows the pact as it stands; true, used by the hover test, marks the next level
        // too. A null pact is accepted and leaves the slot empty.
        icon->SetPact(pact, false);
        return icon;
    }
    // Red stays at 1 through the whole flash while green and blue climb together from 0 to 1, so
    // green alone tells how far the blend has come.
    static float Green(const PactIcon* icon) { return icon->img->color.g; }
};

TEST_F(PactIconTest, ATriggerTurnsTheIconRedAndItBlendsBackToWhiteByFourTimesTheElapsedTime) {
    Pact* dance = pacts->AddPact(Asset("AlluringDancePact"));
    PactIcon* icon = Slot(dance);
    ASSERT_TRUE(icon->reactToTrigger);
    dance->OnTriggered.Raise();
    // The icon is red as soon as Raise returns, before a single frame has run.
    EXPECT_EQ(icon->img->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // At 0.02 s frames the blend is 0.08 a frame: 0.4 after five, white from the thirteenth (0.26 s) on.
    driver_->RunFrames(5);
    EXPECT_NEAR(Green(icon), 0.4f, 1e-3f);
    EXPECT_FLOAT_EQ(icon->img->color.b, icon->img->color.g);
    // Thirteen frames in all: 13 * 0.08 is 1.04, which is held to 1.
    driver_->RunFrames(8);
    EXPECT_FLOAT_EQ(Green(icon), 1.0f);
    // It ends at the first frame end past 0.35 s, without a further colour.
    driver_->RunFrames(4);
    // Seventeen frames make 0.34 s, just short of the end; the eighteenth makes 0.36 s and
    // finishes the routine.
    EXPECT_TRUE(icon->triggerRoutine.IsRunning());
    driver_->RunFrames(1);
    EXPECT_FALSE(icon->triggerRoutine.IsRunning());
}

TEST_F(PactIconTest, ASecondTriggerRestartsTheFlash) {
    Pact* dance = pacts->AddPact(Asset("AlluringDancePact"));
    PactIcon* icon = Slot(dance);
    dance->OnTriggered.Raise();
    driver_->RunFrames(5);
    // The first flash is at 0.4 when this trigger arrives, and the colour has to go back to full
    // red.
    dance->OnTriggered.Raise();
    EXPECT_FLOAT_EQ(Green(icon), 0.0f);
    // Counted from the second trigger, twelve frames reach 0.96 and the thirteenth reaches white.
    // Had the first flash simply gone on, the icon would already be white here, after seventeen
    // frames.
    driver_->RunFrames(12);
    EXPECT_LT(Green(icon), 1.0f);
    driver_->RunFrames(1);
    EXPECT_FLOAT_EQ(Green(icon), 1.0f);
}

TEST_F(PactIconTest, WhileTheHudIsClosedATriggerLeavesTheIconRedUntilAShownFlashEnds) {
    Pact* dance = pacts->AddPact(Asset("AlluringDancePact"));
    PactIcon* icon = Slot(dance);
    hudScreen->DisableInstantly();
    dance->OnTriggered.Raise();
    // Thirty frames are 0.6 s, longer than a whole flash, so the icon is red because no routine
    // ran and not because one is still under way.
    driver_->RunFrames(30);
    EXPECT_FLOAT_EQ(Green(icon), 0.0f);
    EXPECT_FALSE(icon->triggerRoutine.IsRunning());
    hudScreen->EnableScreen();
    dance->OnTriggered.Raise();
    // 0.4 s is enough for the flash to reach white and to end.
    driver_->RunFrames(20);
    EXPECT_FLOAT_EQ(Green(icon), 1.0f);
}

TEST_F(PactIconTest, TheFlashFollowsTheShownPactOnly) {
    Pact* dance = pacts->AddPact(Asset("AlluringDancePact"));
    Pact* bonfire = pacts->AddPact(Asset("BonfirePact"));
    PactIcon* icon = Slot(dance);
    // Showing another pact has to drop the listener on the first one, or its triggers would still
    // colour this icon.
    icon->SetPact(bonfire, false);
    dance->OnTriggered.Raise();
    EXPECT_FLOAT_EQ(icon->duoImg1->color.g, 1.0f);
    bonfire->OnTriggered.Raise();
    // A duo is drawn with two images, and both have to flash.
    EXPECT_FLOAT_EQ(icon->duoImg1->color.g, 0.0f);
    EXPECT_FLOAT_EQ(icon->duoImg2->color.g, 0.0f);
}

TEST_F(PactIconTest, ASingleTagShowsOneBadgeAndADuoTwoWithTheRarityGlow) {
    Pact* dance = pacts->AddPact(Asset("AlluringDancePact"));  // rare, PROJECTION
    Pact* bonfire = pacts->AddPact(Asset("BonfirePact"));      // common, IGNITE and PROJECTION
    PactIcon* icon = Slot(dance);
    EXPECT_EQ(Text(icon->pactNameText), "Alluring Dance");
    EXPECT_TRUE(icon->imageObj->ActiveSelf());
    EXPECT_FALSE(icon->duoImageObj->ActiveSelf());
    EXPECT_EQ(icon->img->texture, TagIcons::Sprite(AbilityTag::PROJECTION));
    // Needed beside the comparison above: two missing pictures would be equal as well.
    EXPECT_NE(icon->img->texture, nullptr);
    EXPECT_TRUE(icon->rareFX->ActiveSelf());
    EXPECT_FALSE(icon->commonFX->ActiveSelf());

    icon->SetPact(bonfire, false);
    EXPECT_FALSE(icon->imageObj->ActiveSelf());
    EXPECT_TRUE(icon->duoImageObj->ActiveSelf());
    EXPECT_EQ(icon->duoImg1->texture, TagIcons::Sprite(AbilityTag::IGNITE));
    EXPECT_EQ(icon->duoImg2->texture, TagIcons::Sprite(AbilityTag::PROJECTION));
    EXPECT_TRUE(icon->commonFX->ActiveSelf());
    EXPECT_FALSE(icon->rareFX->ActiveSelf());

    // Clearing has to switch off whatever the last pact left on, here the duo images and the
    // common glow.
    icon->SetPact(nullptr, false);
    EXPECT_EQ(Text(icon->pactNameText), "");
    EXPECT_FALSE(icon->imageObj->ActiveSelf() || icon->duoImageObj->ActiveSelf() || icon->commonFX->ActiveSelf());
}

TEST_F(PactIconTest, EveryTagAndTheLockHaveAPicture) {
    // Tags are cast from 0 to 7, so a tag with a higher value is not covered until this bound is
    // raised.
    for (int tag = 0; tag < 8; ++tag) EXPECT_NE(TagIcons::Sprite(AbilityTag(tag)), nullptr) << tag;
    EXPECT_NE(TagIcons::Sprite(TagIcons::LockedPath), nullptr);
}

TEST_F(PactIconTest, HoveringShowsTheDescriptionWithTheNextLevelMarkedWhenUpgrading) {
    Pact* bonfire = pacts->AddPact(Asset("BonfirePact"));
    PactIcon* icon = Slot(bonfire);
    icon->Entered();
    EXPECT_EQ(TooltipTitle(), "Bonfire");
    // Compared with the pact's own rendering and not with fixed text, so the wording of the
    // content can change without breaking this test.
    EXPECT_EQ(tip->descText->Text(), bonfire->GetFormattedDescription(false));
    icon->Exited();
    EXPECT_EQ(TooltipTitle(), "");

    icon->SetPact(bonfire, true);
    icon->Entered();
    EXPECT_EQ(tip->descText->Text(), bonfire->GetFormattedDescription(true));
}

TEST_F(PactIconTest, SelectingRaisesOnSelectedOnlyWithAPact) {
    PactIcon* icon = Slot(nullptr);
    int selected = 0;
    icon->OnSelected.Subscribe(engine::ListenerKey(this), [&](PactIcon* which) {
        EXPECT_EQ(which, icon);
        ++selected;
    });
    // The slot is empty, so selecting it must not reach the listener.
    icon->Selected();
    EXPECT_EQ(selected, 0);
    icon->SetPact(pacts->AddPact(Asset("BonfirePact")), false);
    icon->Selected();
    EXPECT_EQ(selected, 1);
}

TEST_F(PactIconTest, ALockedAssetShowsTheLockNoNameAndNoTooltip) {
    PactIcon* icon = Slot(nullptr);
    icon->SetPactAsset(&Asset("BonfirePact"));
    EXPECT_EQ(Text(icon->pactNameText), "Bonfire");
    // The rest of the test depends on this content asset being lockable, so it stops here if that
    // changes.
    ASSERT_TRUE(Asset("DivineHeirPact").Unlockable);
    icon->SetPactAsset(&Asset("DivineHeirPact"));
    EXPECT_TRUE(icon->Locked());
    EXPECT_EQ(icon->img->texture, TagIcons::Sprite(TagIcons::LockedPath));
    EXPECT_TRUE(icon->imageObj->ActiveSelf());
    EXPECT_FALSE(icon->duoImageObj->ActiveSelf());
    // The previous asset's name does not stay on the locked one.
    EXPECT_EQ(Text(icon->pactNameText), "");
    icon->Entered();
    EXPECT_EQ(TooltipTitle(), "");

    // The asset is set again after the hook's answer changes; nothing here shows that an icon
    // already displaying the lock would update by itself.
    PactManager::ChallengeCompleteTest = [](const std::string&) { return true; };
    icon->SetPactAsset(&Asset("DivineHeirPact"));
    EXPECT_FALSE(icon->Locked());
    EXPECT_EQ(Text(icon->pactNameText), "Divine Heir");
    icon->Entered();
    EXPECT_EQ(TooltipTitle(), "Divine Heir");
}

TEST_F(PactIconTest, AnAssetIsDescribedByAnUnregisteredPactOfItsClass) {
    PactIcon* icon = Slot(nullptr);
    icon->SetPactAsset(&Asset("BonfirePact"));
    Pact* shown = icon->ReferencePact.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->IsRegistered());
    // The pact made for the description must stay out of the manager's list, or merely showing an
    // asset would put it in play.
    EXPECT_TRUE(pacts->RegisteredPacts.empty());
    icon->Entered();
    EXPECT_EQ(TooltipTitle(), "Bonfire");
    // Not in play: the current level's value is orange.
    EXPECT_NE(tip->descText->Text().find("<color=orange>1</color>"), std::string::npos) << tip->descText->Text();

    // The next asset's pact replaces it, and none is left to a handle.
    icon->SetPactAsset(&Asset("AlmsPact"));
    EXPECT_NE(icon->ReferencePact.Get(), nullptr);
    icon->SetPactAsset(nullptr);
    EXPECT_EQ(icon->ReferencePact.Get(), nullptr);
    EXPECT_EQ(Text(icon->pactNameText), "");
}

TEST_F(PactIconTest, AnAssetOfNoClassClearsTheIcon) {
    engine::Log::SetEcho(false);
    PactIcon* icon = Slot(nullptr);
    // A valid asset comes first, so that there is a name and a pact for the failed one to clear.
    icon->SetPactAsset(&Asset("BonfirePact"));
    // A copy, so the identifier can be changed without touching the shared asset.
    PactAsset stray = Asset("BonfirePact");
    stray.PactIdentifier = "NoSuchPact";
    icon->SetPactAsset(&stray);
    EXPECT_EQ(icon->ReferencePact.Get(), nullptr);
    EXPECT_EQ(Text(icon->pactNameText), "");
    icon->Entered();
    EXPECT_EQ(TooltipTitle(), "");
}

}  // namespace
