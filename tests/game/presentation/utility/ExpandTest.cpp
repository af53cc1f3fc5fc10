/*
 * Checks a scale transition that runs between zero and a remembered full size, one at a time.
 * Display starts it, frames of 0.02 s advance it, and the callback fires once at the end. With a
 * duration of 0.25 s, 12 frames fall short and the 13th completes it.
 */
#include <gtest/gtest.h>

#include "game/presentation/utility/Expand.h"
#include "tests/game/presentation/utility/UtilityFixture.h"

using Brackenfold::Utility::Expand;

namespace {

class ExpandTest : public UtilityFixture {
protected:
    // Scale and visibility are set in the setup callback because the component reads both when it
    // wakes.
    Expand* Make(bool startVisible, glm::vec3 scale = glm::vec3(2.0f, 3.0f, 4.0f)) {
        return Build<Expand>("expander", [&](Expand& e) {
            e.transform().SetLocalScale(scale);
            e.startVisible = startVisible;
        });
    }
    glm::vec3 Scale(Expand* e) { return e->transform().LocalScale(); }
};

// 0.25 s at 0.02 s frames: the 13th frame's step reaches it.
TEST_F(ExpandTest, GrowsFromZeroToItsWakingScaleInExpandTimeAndCallsBackOnce) {
    Expand* e = Make(false);
    EXPECT_EQ(Scale(e), glm::vec3(0.0f));
    int calls = 0;
    e->Display(true, [&] { ++calls; });
    driver_->RunFrames(5);
    // Five frames are 0.1 s, or 0.4 of the way, so y is 1.2.
    EXPECT_NEAR(Scale(e).y, 3.0f * 0.1f / 0.25f, 1e-4f);  // linear in time
    driver_->RunFrames(7);
    EXPECT_LT(Scale(e).x, 2.0f);
    EXPECT_EQ(calls, 0);
    driver_->RunFrames(1);
    EXPECT_EQ(Scale(e), glm::vec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(calls, 1);
    driver_->RunFrames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Scale(e), glm::vec3(2.0f, 3.0f, 4.0f));
}

TEST_F(ExpandTest, ASecondStartIsRefusedAndTheFirstCompletes) {
    Expand* e = Make(true);
    EXPECT_EQ(Scale(e), glm::vec3(2.0f, 3.0f, 4.0f));
    int hidden = 0, refused = 0;
    e->Display(false, [&] { ++hidden; });
    driver_->RunFrames(6);
    try {
        e->Display(true, [&] { ++refused; });
        // Reached only if the second start did not throw.
        ADD_FAILURE() << "a running transition accepted a second start";
    } catch (const engine::EngineError& error) {
        EXPECT_STREQ(error.what(), "Object is already expanding.");
    }
    // With the six before, this makes 13: the refused start neither restarted nor delayed the
    // first.
    driver_->RunFrames(7);
    EXPECT_EQ(Scale(e), glm::vec3(0.0f));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(refused, 0);

    // Idle again: a start is accepted, and always from the full start value.
    e->Display(true, nullptr);
    driver_->RunFrames(13);
    EXPECT_EQ(Scale(e), glm::vec3(2.0f, 3.0f, 4.0f));
}

TEST_F(ExpandTest, TheCallbackMayStartTheNextTransition) {
    Expand* e = Make(false, glm::vec3(1.0f));
    bool hiddenAgain = false;
    // Works only if the component is idle again before it calls back; otherwise the inner Display
    // would be refused.
    e->Display(true, [&] { e->Display(false, [&] { hiddenAgain = true; }); });
    driver_->RunFrames(13);
    EXPECT_EQ(Scale(e), glm::vec3(1.0f));
    driver_->RunFrames(13);
    EXPECT_TRUE(hiddenAgain);
    EXPECT_EQ(Scale(e), glm::vec3(0.0f));
}

TEST_F(ExpandTest, FollowsTheTimeScaleAndResetReadsTheCurrentScale) {
    Expand* e = Make(false, glm::vec3(1.0f));
    engine::Time::SetTimeScale(0.5f);
    e->Display(true, nullptr);
    driver_->RunFrames(13);
    // 13 frames at half speed give 0.13 s, and 0.13 / 0.25 = 0.52.
    EXPECT_NEAR(Scale(e).x, 0.52f, 1e-4f);  // half the game time has passed
    driver_->RunFrames(13);
    EXPECT_EQ(Scale(e), glm::vec3(1.0f));

    e->transform().SetLocalScale(glm::vec3(5.0f));
    // Takes 5 as the new full size, then hides again because startVisible is false.
    e->Reset();
    EXPECT_EQ(Scale(e), glm::vec3(0.0f));
    e->Display(true, nullptr);
    driver_->RunFrames(30);
    EXPECT_EQ(Scale(e), glm::vec3(5.0f));
}

}  // namespace
