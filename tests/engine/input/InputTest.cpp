/*
 * Queues mouse, key, text and touch events, runs frames one at a time and checks what Input
 * reports after each. A queued event has no effect until a frame takes it up, so a check only
 * means something after Frame(). Input is reached through static calls and its state is shared
 * between tests, so the fixture resets it before and after each one.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

class InputFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        CoreFixture::TearDown();
    }
    void Frame() { driver_->RunFrames(1); }
};

}  // namespace

TEST_F(InputFixture, ButtonsAreDownAndUpForOneFrame) {
    Input::QueueMouseMove({100, 200});
    Input::QueueMouseButton(0, true);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // queued events wait for the next frame
    Frame();
    EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 200));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::QueueMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputFixture, AClickBetweenFramesIsSeenOverTwoFrames) {
    Input::QueueText("ab");
    Input::QueueKey(KeyCode::SPACE, true);
    // Press and release are queued for the same frame, but the release is held back to the next,
    // so that the press can be seen. The text is not split: it shows in the first frame only.
    Input::QueueKey(KeyCode::SPACE, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::SPACE));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::SPACE));
    EXPECT_EQ(Input::InputString(), "ab");
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::SPACE));
    EXPECT_EQ(Input::InputString(), "");
}

TEST_F(InputFixture, TheMouseIsTouchZero) {
    Input::QueueMouseMove({10, 10});
    Input::QueueMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 10));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
    Input::QueueMouseMove({30, 15});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::MOVED);
    // The delta is the move since the last frame: (30, 15) - (10, 10) = (20, 5).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 5));
    Input::QueueMouseButton(0, false);
    Frame();
    // An ended touch still counts for one frame, so that its ENDED phase can be read, and is gone
    // in the next.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);

    // The right button and a mouse made from a real touch are no touch.
    Input::QueueMouseButton(1, true);
    Input::QueueMouseButton(0, true, false);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(InputFixture, RealTouchesKeepTheirPhases) {
    Input::QueueTouch(3, TouchPhase::BEGAN, {5, 5});
    Input::QueueTouch(3, TouchPhase::ENDED, {6, 6});  // a tap inside one frame still begins, then ends
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    // GetTouch takes a position in the list, here 0; the finger keeps its own id of 3.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputFixture, ScriptedEventsArriveOnTheirFrame) {
    InputEvent press;
    press.kind = InputEvent::Kind::KEY;
    press.key = KeyCode::RETURN;
    press.down = true;
    Input::ScriptAt(5, press);
    int seenAt = -1;
    // The loop runs on past frame 5 and seenAt keeps the last frame that saw the press, so a late
    // or repeated one fails the check too.
    for (int i = 0; i < 8; ++i) {
        Frame();
        if (Input::GetKeyDown(KeyCode::RETURN)) seenAt = int(Time::FrameCount());
    }
    EXPECT_EQ(seenAt, 5);
}
