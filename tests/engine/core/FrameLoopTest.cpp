/*
 * Feeds chosen frame lengths to Engine::Tick and counts the fixed steps a component receives, with
 * 0.02 s per step. Each tick adds scaled time to what was carried over, runs the whole steps it
 * contains and keeps the rest, within limits on frame length and step count. The last test covers
 * the scene registry instead.
 */
#include "CoreFixture.h"

using namespace engine;

namespace {
// `fixed` adds up over the whole test, while `lastDelta` holds just the latest frame's scaled
// delta.
struct StepCounter : Component {
    int fixed = 0;
    float lastDelta = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { lastDelta = Time::DeltaTime(); }
};
}  // namespace

TEST_F(CoreFixture, AccumulatorRunsWholeStepsAndCarriesTheRest) {
    auto* c = scene().CreateObject("c")->AddComponent<StepCounter>();
    engine_->Tick(0.05f);  // two 0.02 s steps, 0.01 s carried
    EXPECT_EQ(c->fixed, 2);
    engine_->Tick(0.05f);  // 0.06 s: three steps
    EXPECT_EQ(c->fixed, 5);
    // 1/3 s divided by 0.02 s is 16.67, so 16 steps run.
    engine_->Tick(10.0f);  // a stall is clamped to 1/3 s: 16 steps with the 0.0 carry... and some left over
    EXPECT_EQ(engine_->FixedStepsLastFrame(), 16);
}

TEST_F(CoreFixture, TimeScaleScalesTheFrameAndTheSteps) {
    auto* c = scene().CreateObject("c")->AddComponent<StepCounter>();
    Time::SetTimeScale(0.5f);
    // 0.04 s at half scale is 0.02 s, exactly one step.
    engine_->Tick(0.04f);
    EXPECT_EQ(c->fixed, 1);
    EXPECT_FLOAT_EQ(c->lastDelta, 0.02f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.04f);
    Time::SetTimeScale(0.0f);
    engine_->Tick(0.5f);
    EXPECT_EQ(c->fixed, 1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    // The 0.5 s frame was clamped to 1/3 s before it was added to the unscaled clock; the scaled
    // clock stood still.
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.04 + 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.02, 1e-9);
}

TEST_F(CoreFixture, HugeTimeScalesAreCappedInStepsAndNeverOverflowTheClock) {
    auto* c = scene().CreateObject("c")->AddComponent<StepCounter>();
    struct Case {
        const char* name;
        float scale;
        int wantSteps;
    };
    const Case cases[] = {
        {"2 runs as usual", 2.0f, 1},  // 1/60 s × 2 = 0.033 s: one step, the rest carried
        {"1e5 owes 83,000 steps a frame", 1e5f, 20},
        {"1e30 would overflow the nanosecond clock", 1e30f, 20},
        {"float max", 3.4e38f, 20},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Time::SetTimeScale(k.scale);
        // The counter runs on across cases, so each one compares against its own starting value.
        const int before = c->fixed;
        const int64_t clock = Time::ScaledNanos();
        engine_->Tick(1.0f / 60.0f);
        EXPECT_EQ(c->fixed - before, k.wantSteps);
        // An overflow would show up as a clock that went backwards.
        EXPECT_GT(Time::ScaledNanos(), clock);
        EXPECT_TRUE(std::isfinite(Time::DeltaTime()));
        engine_->Tick(0.0f);  // what the cap dropped is not owed to the next frame
        EXPECT_LE(engine_->FixedStepsLastFrame(), 1);
    }
}

TEST_F(CoreFixture, AnUnknownSceneIsRefusedAndTheSceneNamesAreListed) {
    engine_->RegisterScene("Second", [](Scene& s) { s.CreateObject("Built"); });
    engine_->RegisterScene("First", [](Scene&) {});
    EXPECT_TRUE(engine_->HasScene("First"));
    EXPECT_FALSE(engine_->HasScene("Nope"));
    // Listed by name, not in the order of registration.
    EXPECT_EQ(engine_->SceneNames(), (std::vector<std::string>{"First", "Second"}));
    engine_->LoadScene("Second");
    // No frame runs in between, so the check below reads the scene exactly as this refused load
    // left it.
    engine_->LoadScene("Nope");
    EXPECT_NE(scene().Find("Built"), nullptr) << "the current scene stays";
}
