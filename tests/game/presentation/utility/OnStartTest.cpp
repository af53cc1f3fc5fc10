/*
 * Checks the components that expand or fade an object by themselves once it is enabled. Each test
 * sets the delays before the object wakes, then steps through the timeline and samples it just
 * before and after the expected changes. Scale, alpha, active state and log lines are the
 * evidence, with fake renderers and graphics taking the place of real drawing.
 */
#include <gtest/gtest.h>

#include "game/presentation/utility/ExpandOnStart.h"
#include "game/presentation/utility/FadeOnStart.h"
#include "game/presentation/utility/FadeUIOnStart.h"
#include "tests/game/presentation/utility/UtilityFixture.h"

using namespace Brackenfold::Utility;

namespace {

class OnStartTest : public UtilityFixture {};

// 0.02 s frames: expanding waits 0.1 s (5 frames), grows for 0.25 s (13 frames), waits 2 s, shrinks 0.25 s.
TEST_F(OnStartTest, ExpandOnStartWithAContractDelayShowsHidesAndDeactivates) {
    ExpandOnStart* e = Build<ExpandOnStart>("popup", [](ExpandOnStart& x) {
        x.expandDelay = 0.1f;
        x.contractDelay = 2.0f;
    });
    engine::GameObject* go = e->gameObject();
    // No frame has run yet: the object is already hidden when it wakes, so it can't flash at full
    // size during the delay.
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(0.0f));
    driver_->RunFrames(5);
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(0.0f));  // still waiting
    driver_->RunSeconds(0.3f);
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(1.0f));
    driver_->RunSeconds(1.9f);  // 2.3 s: 1.95 s after the expansion ended
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(go->ActiveSelf());
    driver_->RunSeconds(0.4f);  // 2.7 s: the contraction (from 2.36 s to 2.61 s) is over
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(go->ActiveSelf());

    // Enabled again it is not re-initialised (that would take zero as its full scale): it grows back to full.
    go->SetActive(true);
    // The delay applies again, so 0.1 s of waiting and 0.25 s of growth fit inside these 0.4 s.
    driver_->RunSeconds(0.4f);
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(OnStartTest, ExpandOnStartWithTheDefaultDelayStartsOverAtEachEnable) {
    // The scale set here, before waking, is what the expansion must return to; a component that
    // grew to a fixed 1 would fail below.
    ExpandOnStart* e = Build<ExpandOnStart>("popup", [](ExpandOnStart& x) { x.transform().SetLocalScale(glm::vec3(2.0f)); });
    engine::GameObject* go = e->gameObject();
    driver_->RunSeconds(0.5f);
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(2.0f));
    driver_->RunSeconds(3.0f);
    EXPECT_TRUE(go->ActiveSelf());  // never hides itself
    go->SetActive(false);
    go->SetActive(true);
    // Read before any frame runs, so the reset has to happen during the enable itself.
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(0.0f));  // back to its initial state
    driver_->RunSeconds(0.5f);
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(2.0f));
}

TEST_F(OnStartTest, ARefusedStartInsideTheRoutineReachesTheLog) {
    ExpandOnStart* e = Build<ExpandOnStart>("popup", [](ExpandOnStart& x) { x.expandDelay = 0.1f; });
    e->Display(true, nullptr);  // running when the routine's own start comes
    // The routine's own start comes after 0.1 s, while the 0.25 s expansion begun by hand is still
    // going. Eight frames reach 0.16 s, past the refused start but before that expansion ends.
    driver_->RunFrames(8);
    EXPECT_EQ(CountLogged(engine::LogLevel::Exception, "Object is already expanding."), 1);
}

TEST_F(OnStartTest, FadeOnStartLogsFadesInAfterItsDelayAndOutAfterTheOther) {
    FakeRenderer* renderer = nullptr;
    FadeOnStart* f = Build<FadeOnStart>("glow", [&](FadeOnStart& x) {
        // The renderer is added during setup, so it is there when the fade wakes. Its alpha of 0.5
        // shows that fading in restores the authored alpha and not full opacity.
        renderer = x.gameObject()->AddComponent<FakeRenderer>(glm::vec4(1, 1, 1, 0.5f));
        x.fadeInDelay = 0.2f;
        x.fadeOutDelay = 1.0f;
    });
    EXPECT_EQ(CountLogged(engine::LogLevel::Info, "FadeOnStart enabled"), 1);
    driver_->RunSeconds(0.2f);
    EXPECT_EQ(renderer->color.a, 0.0f);
    driver_->RunSeconds(0.3f);
    EXPECT_NEAR(renderer->color.a, 0.5f, 1e-6f);
    // This brings the total to 1.9 s, enough for the one second wait and the fade out, after which
    // the object is switched off as well.
    driver_->RunSeconds(1.4f);
    EXPECT_EQ(renderer->color.a, 0.0f);
    EXPECT_FALSE(f->gameObject()->ActiveSelf());
}

TEST_F(OnStartTest, FadeUIOnStartLogsTheSameLineAndShowsAfterItsDelay) {
    FakeGraphic* graphic = nullptr;
    Build<FadeUIOnStart>("banner", [&](FadeUIOnStart& x) {
        graphic = x.gameObject()->AddComponent<FakeGraphic>();
        x.fadeInDelay = 0.5f;
    });
    EXPECT_EQ(CountLogged(engine::LogLevel::Info, "FadeOnStart enabled"), 1);
    ASSERT_EQ(graphic->calls.size(), 1u);  // hidden at wake
    driver_->RunSeconds(0.4f);
    EXPECT_EQ(graphic->calls.size(), 1u);
    driver_->RunSeconds(0.2f);
    // An assertion, because the next line indexes the second call. It lands between 0.4 s and 0.6
    // s, on either side of the 0.5 s delay.
    ASSERT_EQ(graphic->calls.size(), 2u);
    EXPECT_EQ(graphic->calls[1].alpha, 1.0f);
    driver_->RunSeconds(0.3f);
    // The fake graphic assigns the target alpha itself once the duration has passed, so exact
    // equality holds.
    EXPECT_EQ(graphic->alpha, 1.0f);
}

}  // namespace
