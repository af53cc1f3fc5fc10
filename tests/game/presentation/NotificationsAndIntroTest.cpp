#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/presentation/GameIntro.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/NotificationScreen.h"
#include "game/presentation/QuitToDesktop.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

// Without the game's resources the banner eases linearly, which keeps the expected positions plain.
class NotificationTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::GameObject* go = scene().CreateObject("Notification");
        banner = go->AddComponent<NotificationScreen>();
        auto* rect = scene().CreateObject("Banner", &go->transform())->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = glm::vec2(12.0f, NotificationScreen::HiddenY);
        banner->notification = rect;
        banner->titleText = scene().CreateObject("Title", &go->transform())->AddComponent<engine::Label>();
        banner->descText = scene().CreateObject("Desc", &go->transform())->AddComponent<engine::Label>();
        driver_->RunFrames(1);
    }
    glm::vec2 At() const { return banner->notification->anchoredPosition; }
    NotificationScreen* banner = nullptr;
};

TEST_F(NotificationTest, TheBannerSlidesInHoldsTwoSecondsAndSlidesOut) {
    banner->DisplayMessage("Challenge complete", "Won a round without a pact.");
    EXPECT_EQ(banner->titleText->Text(), "Challenge complete");
    driver_->RunFrames(25);  // about half way in
    EXPECT_NEAR(At().y, 85.0f - 155.0f * 0.5f, 155.0f * 0.05f);
    EXPECT_EQ(At().x, 12.0f);  // only the height moves
    driver_->RunFrames(30);
    EXPECT_FLOAT_EQ(At().y, NotificationScreen::ShownY);
    driver_->RunFrames(85);  // within the 2 s hold
    EXPECT_FLOAT_EQ(At().y, NotificationScreen::ShownY);
    EXPECT_TRUE(banner->Showing());
    driver_->RunFrames(70);
    EXPECT_FLOAT_EQ(At().y, NotificationScreen::HiddenY);
    EXPECT_FALSE(banner->Showing());
}

TEST_F(NotificationTest, ASecondMessageRestartsTheBannerFromTheTop) {
    banner->DisplayMessage("First", "one");
    driver_->RunFrames(80);  // in the hold
    banner->DisplayMessage("Second", "two");
    EXPECT_GT(At().y, 80.0f);  // back at the edge
    EXPECT_EQ(banner->descText->Text(), "two");
    driver_->RunFrames(60 + 100 + 55);
    EXPECT_FLOAT_EQ(At().y, NotificationScreen::HiddenY);
}

TEST(QuitToDesktopTest, WordsTheQuitForThePhone) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine, 0.02f);
    engine::GameObject* go = engine.CurrentScene().CreateObject("Quit");
    auto* quit = go->AddComponent<QuitToDesktop>();
    quit->t = engine.CurrentScene().CreateObject("T", &go->transform())->AddComponent<engine::Label>();
    quit->areYouSureText = engine.CurrentScene().CreateObject("Sure", &go->transform())->AddComponent<engine::Label>();
    driver.RunFrames(1);
    EXPECT_EQ(quit->t->Text(), "Quit to Home");
    EXPECT_EQ(quit->areYouSureText->Text(), "Are you sure you want to quit to home?");
}

class IntroTest : public CoreFixture {
protected:
    // The intro reads clicks: a button left down or queued by an earlier test would count as one here.
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Input::Reset();
        engine::GameObject* musicObject = scene().CreateObject("Music");
        musicObject->SetActive(false);
        music = musicObject->AddComponent<MusicManager>();
        music->mainSFX = musicObject->AddComponent<engine::AudioSource>();
        musicObject->SetActive(true);
        music->mainSFX->volume = 0.0f;

        engine::GameObject* holder = scene().CreateObject("Intro");
        holder->SetActive(false);
        intro = holder->AddComponent<GameIntro>();
        engine::GameObject* parent = scene().CreateObject("Parent", &holder->transform());
        parent->SetActive(false);
        intro->introParent = parent;
        auto image = [&](const char* name) {
            auto* i = scene().CreateObject(name, &parent->transform())->AddComponent<engine::Image>();
            i->gameObject()->SetActive(false);
            return i;
        };
        intro->logoBackground = image("LogoBackground");
        intro->logo = image("Logo");
        intro->fadeToBlack = image("Black");
        intro->panel1Opus = image("Opus");
        intro->panel3Image = image("Panel3");
        intro->panel1Text = scene().CreateObject("Text1", &parent->transform())->AddComponent<engine::Label>();
        intro->introAudio = holder->AddComponent<engine::AudioSource>();
        intro->introAudio->volume = GameIntro::AudioVolume;
        holder->SetActive(true);
    }
    void Click() {
        engine::Input::QueueMouseButton(0, true);
        driver_->RunFrames(1);
        engine::Input::QueueMouseButton(0, false);
        driver_->RunFrames(1);
    }
    // Frames until the intro's parent goes, at most `limit` seconds.
    float SecondsUntilDone(float limit) {
        int frames = 0;
        while (intro->introParent->ActiveSelf() && frames < int(limit / 0.02f)) {
            driver_->RunFrames(1);
            ++frames;
        }
        return float(frames) * 0.02f;
    }
    void TearDown() override {
        engine::Input::Reset();
        CoreFixture::TearDown();
    }
    MusicManager* music = nullptr;
    GameIntro* intro = nullptr;
};

TEST_F(IntroTest, WithoutAClickTheSequenceRunsAbout54SecondsThenTheMusicStarts) {
    EXPECT_TRUE(intro->introParent->ActiveSelf());
    EXPECT_TRUE(intro->logo->gameObject()->ActiveSelf());
    EXPECT_EQ(intro->logo->FadeAlpha(), 0.0f);
    driver_->RunFrames(100);  // 2 s: the logo is in
    EXPECT_FLOAT_EQ(intro->logo->FadeAlpha(), 1.0f);
    const float total = 2.0f + SecondsUntilDone(70.0f);
    EXPECT_NEAR(total, 54.35f + 2.0f, 0.3f);  // the sequence, then the 2 s ending
    EXPECT_FLOAT_EQ(music->mainSFX->volume, music->volumeMultiplier);
    EXPECT_FLOAT_EQ(intro->introAudio->volume, 0.0f);
    EXPECT_FALSE(intro->Skipped());
}

TEST_F(IntroTest, AClickDuringTheLogoHurriesItAndOnlyAClickAfterCanSkipSkips) {
    driver_->RunFrames(50);
    Click();  // during the logo
    EXPECT_TRUE(intro->IntroSkip());
    EXPECT_FALSE(intro->CanSkip());
    // The hurried logo: 1.3 s of 0.4 s fades and a 0.5 s pause, so panel 1 is up well before 4 s.
    driver_->RunFrames(60);
    EXPECT_TRUE(intro->panel1Opus->gameObject()->ActiveSelf());
    Click();  // within panel 1's first second: nothing
    EXPECT_FALSE(intro->Skipped());
    driver_->RunFrames(60);
    ASSERT_TRUE(intro->CanSkip());
    Click();
    EXPECT_TRUE(intro->Skipped());
    EXPECT_EQ(music->mainSFX->volume, 0.0f);
    // A skip ends in 2.5 s: black in half a second, the panels and the sound out, then the music.
    const float ending = SecondsUntilDone(5.0f);
    EXPECT_NEAR(ending, 2.5f, 0.1f);
    EXPECT_FLOAT_EQ(music->mainSFX->volume, music->volumeMultiplier);
    EXPECT_FALSE(intro->panel3Image->gameObject()->ActiveSelf());  // the later panels never came
}

TEST_F(IntroTest, ClicksDuringTheEndingDoNotStartItAgain) {
    driver_->RunFrames(400);
    Click();
    ASSERT_TRUE(intro->Ending());
    driver_->RunFrames(20);
    Click();
    Click();
    EXPECT_LT(SecondsUntilDone(5.0f), 2.5f);
    EXPECT_FLOAT_EQ(music->mainSFX->volume, music->volumeMultiplier);
    music->mainSFX->volume = 0.05f;  // a second ending would start the music again
    driver_->RunFrames(200);
    EXPECT_FLOAT_EQ(music->mainSFX->volume, 0.05f);
}

}  // namespace
