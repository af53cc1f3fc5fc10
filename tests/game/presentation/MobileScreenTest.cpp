/*
 * Checks how an on-screen aiming pad turns a drag into a direction and a strength, and when the
 * pad hides. SetUp builds the pad with its thumb, a hint and two screens that can cover it. The
 * tests queue mouse input, run a frame so that it is taken up, then read the stick's state. The
 * button stays down from Press to Release, so one drag can pass through several stages of a test.
 */
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/MobileScreen.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/progression/UrnScreen.h"
#include "tests/game/presentation/ScreenFixture.h"

// A 1920×1080 screen on a canvas of the same reference size, so one pixel is one pad unit and the pad sits at the
// screen's centre.
class MobileScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Input and screen size are global, so they are set here and reset in TearDown; a button
        // left down by one test would otherwise reach the next.
        engine::Input::Reset();
        engine::Screen::SetSize(1920, 1080);
        canvas->AddComponent<engine::Canvas>();
        stick = canvas->AddComponent<MobileScreen>();
        stick->canvas = canvas->GetComponent<engine::Canvas>();
        engine::GameObject* aim = scene().CreateObject("Aim", &canvas->transform());
        stick->aimContent = aim;
        engine::GameObject* big = scene().CreateObject("Big", &aim->transform());
        stick->bigCircle = big->AddComponent<engine::Image>();
        stick->smallCircle = scene().CreateObject("Small", &big->transform())->AddComponent<engine::Image>();
        engine::GameObject* hint = scene().CreateObject("Hint", &canvas->transform());
        hint->SetActive(false);
        stick->tapToPlace = hint;
        urn = MakeScreen<UrnScreen>(true, "Urn");
        tally = MakeScreen<RoundEndScreen>(true, "Tally");
        gameUI->Awake();
        driver_->RunFrames(1);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::ResetForTests();
        ScreenFixture::TearDown();
    }
    static glm::vec2 Pad(float x, float y) { return glm::vec2(960.0f + x, 540.0f + y); }
    void Press(glm::vec2 at) {
        // The move goes in before the button, so that the press begins at the given point: where a
        // press begins decides whether it aims.
        engine::Input::QueueMouseMove(at);
        engine::Input::QueueMouseButton(0, true);
        driver_->RunFrames(1);
    }
    void MoveTo(glm::vec2 at) {
        engine::Input::QueueMouseMove(at);
        driver_->RunFrames(1);
    }
    void Release() {
        engine::Input::QueueMouseButton(0, false);
        driver_->RunFrames(2);
    }
    glm::vec2 Thumb() const { return stick->smallCircle->Rect().anchoredPosition; }

    MobileScreen* stick = nullptr;
    UrnScreen* urn = nullptr;
    RoundEndScreen* tally = nullptr;
};

TEST_F(MobileScreenTest, ALongDragAimsOppositeWithTheThumbAtTheRim) {
    Press(Pad(0, 0));
    EXPECT_TRUE(stick->Aiming());
    MoveTo(Pad(300, 400));  // 500 units up and to the right
    EXPECT_NEAR(stick->AimMag(), 500.0f, 1e-3f);
    // The drag (300, 400) over its length of 500 is (0.6, 0.8), then negated. Screen y becomes
    // world z, so the aim's own y stays 0.
    EXPECT_NEAR(stick->AimDir().x, -0.6f, 1e-5f);
    EXPECT_NEAR(stick->AimDir().y, 0.0f, 1e-6f);
    EXPECT_NEAR(stick->AimDir().z, -0.8f, 1e-5f);
    EXPECT_NEAR(Thumb().x, 96.0f, 1e-3f);  // 160 along the drag
    EXPECT_NEAR(Thumb().y, 128.0f, 1e-3f);
    Release();
    EXPECT_FALSE(stick->Aiming());
    EXPECT_FLOAT_EQ(Thumb().x, 0.0f);
}

TEST_F(MobileScreenTest, ATouchThatBeginsOutsideThePadNeverAimsUntilLifted) {
    Press(Pad(200, 0));
    EXPECT_FALSE(stick->Aiming());
    EXPECT_NEAR(stick->AimMag(), 200.0f, 1e-3f);  // measured whether or not it aims
    // Only 10 units from the centre, but this is still the press that began at 200.
    MoveTo(Pad(10, 0));
    EXPECT_FALSE(stick->Aiming());
    Release();
    Press(Pad(50, 0));
    EXPECT_TRUE(stick->Aiming());
}

TEST_F(MobileScreenTest, WhileAMenuShowsThePadHidesAndTheAimKeepsItsValues) {
    Press(Pad(0, 0));
    MoveTo(Pad(-100, 0));
    ASSERT_TRUE(stick->Aiming());
    urn->EnableScreen();
    // Read normally, this drag would give 300 units towards +z. The values below are still those
    // of the drag to (-100, 0).
    MoveTo(Pad(0, -300));
    EXPECT_FALSE(stick->bigCircle->gameObject()->ActiveSelf());
    EXPECT_TRUE(stick->Aiming());
    EXPECT_NEAR(stick->AimMag(), 100.0f, 1e-3f);
    EXPECT_NEAR(stick->AimDir().x, 1.0f, 1e-5f);
    urn->DisableInstantly();
    // The same point again with the menu gone: the drag, still held, is read afresh, and pulling
    // down aims at +z.
    MoveTo(Pad(0, -300));
    EXPECT_TRUE(stick->bigCircle->gameObject()->ActiveSelf());
    EXPECT_NEAR(stick->AimDir().z, 1.0f, 1e-5f);

    // The round-end tally hides it too.
    tally->EnableScreen();
    MoveTo(Pad(0, -300));
    EXPECT_FALSE(stick->bigCircle->gameObject()->ActiveSelf());
    tally->DisableInstantly();
    MoveTo(Pad(0, -300));
    EXPECT_TRUE(stick->bigCircle->gameObject()->ActiveSelf());

    // The tap-to-place hint hides the pad too.
    stick->ShowTapToPlace(true);
    // The strength below stays at 300, from the last frame the pad was visible, and not 50.
    MoveTo(Pad(0, 50));
    EXPECT_FALSE(stick->bigCircle->gameObject()->ActiveSelf());
    EXPECT_NEAR(stick->AimMag(), 300.0f, 1e-3f);
}
