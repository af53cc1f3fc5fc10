/*
 * Checks two fades that share one contract: Display starts a fade, refuses another while it runs,
 * and calls back at the end. Fade writes renderer colours itself frame by frame, scaled to the
 * alpha each had on waking. FadeUI instead hands each graphic a single timed request and only
 * keeps the time. Objects are set up while inactive, because waking is when targets are collected
 * and hidden.
 */
#include <gtest/gtest.h>

#include "game/presentation/utility/Fade.h"
#include "game/presentation/utility/FadeUI.h"
#include "tests/game/presentation/utility/UtilityFixture.h"

using Brackenfold::Utility::Fade;
using Brackenfold::Utility::FadeUI;

namespace {

class FadeTest : public UtilityFixture {
protected:
    // A root with a renderer, a child with one, and an inactive child with one.
    struct Tree {
        engine::GameObject* root;
        FakeRenderer *own, *child, *inactive;
    };
    // The root is returned inactive, so a test can add and configure Fade before activating it.
    // The alphas 0.8, 0.5 and 0.6 differ so that a mixed-up or shared value would show.
    Tree MakeTree() {
        Tree t;
        t.root = scene().CreateObject("root");
        t.root->SetActive(false);
        t.own = t.root->AddComponent<FakeRenderer>(glm::vec4(0.1f, 0.2f, 0.3f, 0.8f));
        t.child = scene().CreateObject("child", &t.root->transform())->AddComponent<FakeRenderer>(glm::vec4(1, 1, 1, 0.5f));
        engine::GameObject* off = scene().CreateObject("off", &t.root->transform());
        off->SetActive(false);
        t.inactive = off->AddComponent<FakeRenderer>(glm::vec4(1, 1, 1, 0.6f));
        return t;
    }
};

TEST_F(FadeTest, FadesEveryActiveRendererBelowItBackToItsOwnAlpha) {
    Tree t = MakeTree();
    Fade* fade = t.root->AddComponent<Fade>();
    t.root->SetActive(true);  // wakes: hidden at once, colour kept
    EXPECT_EQ(t.own->color, glm::vec4(0.1f, 0.2f, 0.3f, 0.0f));
    EXPECT_EQ(t.child->color.a, 0.0f);
    EXPECT_EQ(t.inactive->color.a, 0.6f);  // not collected

    int calls = 0;
    fade->Display(true, [&] { ++calls; });
    driver_->RunFrames(5);
    // 0.1 s of 0.25 s is 0.4 of the way, and the target is the renderer's own 0.8, giving 0.32.
    EXPECT_NEAR(t.own->color.a, 0.8f * 0.4f, 1e-4f);
    driver_->RunFrames(7);
    EXPECT_EQ(calls, 0);
    driver_->RunFrames(1);
    EXPECT_NEAR(t.own->color.a, 0.8f, 1e-6f);  // not to 1
    EXPECT_NEAR(t.child->color.a, 0.5f, 1e-6f);
    EXPECT_EQ(glm::vec3(t.own->color), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(calls, 1);

    // Hiding, with one renderer destroyed on the way: it is skipped.
    fade->Display(false, [&] { ++calls; });
    driver_->RunFrames(3);
    // Destroyed three frames into the fade, so the remaining steps meet a renderer that is gone.
    // The other must still reach zero and the callback still fire.
    scene().Destroy(t.child->gameObject());
    driver_->RunFrames(10);
    EXPECT_EQ(t.own->color.a, 0.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(FadeTest, ASecondStartIsRefusedAndTheFirstCompletes) {
    Tree t = MakeTree();
    Fade* fade = t.root->AddComponent<Fade>();
    fade->startVisible = true;
    t.root->SetActive(true);
    // With startVisible set, waking leaves the alpha alone.
    EXPECT_EQ(t.own->color.a, 0.8f);
    fade->Display(false, nullptr);
    driver_->RunFrames(6);
    try {
        fade->Display(true, nullptr);
        ADD_FAILURE() << "a running fade accepted a second start";
    } catch (const engine::EngineError& error) {
        EXPECT_STREQ(error.what(), "Object is already fading.");
    }
    driver_->RunFrames(7);
    EXPECT_EQ(t.own->color.a, 0.0f);
    // The first fade ended on its 13th frame, so a start is accepted again.
    EXPECT_NO_THROW(fade->Display(true, nullptr));
}

TEST_F(FadeTest, WithoutChildrenOrARendererItStillRunsItsTimerAndCallback) {
    Tree t = MakeTree();
    engine::GameObject* bare = scene().CreateObject("bare", &t.root->transform());
    Fade* fade = bare->AddComponent<Fade>();
    // The bare object has no renderer, and with children excluded there is nothing to fade; only
    // the timer is left to test.
    fade->fadeChildren = false;
    t.root->SetActive(true);
    bool done = false;
    fade->Display(true, [&] { done = true; });
    driver_->RunFrames(12);
    EXPECT_FALSE(done);
    driver_->RunFrames(1);
    EXPECT_TRUE(done);
    // Fade looks only at its own object and below, so the parent's renderer keeps its alpha.
    EXPECT_EQ(t.own->color.a, 0.8f);  // nothing of the others was touched
}

class FadeUITest : public UtilityFixture {};

TEST_F(FadeUITest, CrossFadesItsGraphicsOverFadeTimeThenCallsBack) {
    engine::GameObject* root = scene().CreateObject("panel");
    root->SetActive(false);
    FakeGraphic* own = root->AddComponent<FakeGraphic>();
    FakeGraphic* child = scene().CreateObject("label", &root->transform())->AddComponent<FakeGraphic>();
    FadeUI* fade = root->AddComponent<FadeUI>();
    root->SetActive(true);
    // Not startVisible: hidden at once, whatever the time scale.
    ASSERT_EQ(own->calls.size(), 1u);
    EXPECT_EQ(own->calls[0].alpha, 0.0f);
    EXPECT_EQ(own->calls[0].duration, 0.0f);
    EXPECT_TRUE(own->calls[0].ignoreTimeScale);
    EXPECT_EQ(child->alpha, 0.0f);

    int calls = 0;
    fade->Display(true, [&] { ++calls; });
    // The request goes out inside Display, before any frame: the first call was the hiding on
    // waking, the second is this fade.
    ASSERT_EQ(child->calls.size(), 2u);
    EXPECT_EQ(child->calls[1].alpha, 1.0f);
    EXPECT_EQ(child->calls[1].duration, 0.25f);
    // Unlike the instant hide, a timed fade follows the game's time scale, as does the timer
    // behind the callback.
    EXPECT_FALSE(child->calls[1].ignoreTimeScale);

    driver_->RunFrames(6);
    // Only 0.12 s have passed, so the fade is still running.
    EXPECT_THROW(fade->Display(false, nullptr), engine::EngineError);
    driver_->RunFrames(5);  // 0.22 s
    EXPECT_EQ(calls, 0);
    // The checks sit at 0.22 and 0.28 s, on either side of 0.25 s, so they do not depend on the
    // exact frame of the callback.
    driver_->RunFrames(3);  // 0.28 s
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(own->alpha, 1.0f);

    fade->Display(false, nullptr);
    EXPECT_EQ(own->calls.back().alpha, 0.0f);
}

TEST_F(FadeUITest, StartVisibleLeavesGraphicsAndDeactivatingMidFadeDoesNotLeaveItRunning) {
    FakeGraphic* graphic = nullptr;
    FadeUI* fade = Build<FadeUI>("panel", [&](FadeUI& f) {
        f.startVisible = true;
        f.fadeChildren = false;
        // Added before the panel wakes, so the component can find it.
        graphic = f.gameObject()->AddComponent<FakeGraphic>();
    });
    EXPECT_TRUE(graphic->calls.empty());
    bool done = false;
    fade->Display(false, [&] { done = true; });
    driver_->RunFrames(3);
    fade->gameObject()->SetActive(false);  // the fade's routine dies with the object
    fade->gameObject()->SetActive(true);
    // The interrupted fade's callback is dropped, not fired early, which lets the same flag serve
    // the second fade.
    EXPECT_FALSE(done);
    // Deactivation must also clear the running state; otherwise this start would be refused for
    // good, as no routine is left to finish.
    EXPECT_NO_THROW(fade->Display(true, [&] { done = true; }));
    driver_->RunFrames(14);
    EXPECT_TRUE(done);
}

}  // namespace
