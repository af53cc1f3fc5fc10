/*
 * Plays effects on the fixture's frame driver, 0.02 s a frame, and compares particle counts, age
 * and state with what the rates and lifetimes predict. An effect starts as soon as it gets its
 * asset, so a burst can be counted before any frame has run. Other tests feed in unknown names and
 * malformed JSON and listen on the log through a callback, which is removed before the locals it
 * writes to go away.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/VisualEffect.h"
#include "engine/render/VisualEffectAsset.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

// The rate is the parameter times 100: 1 gives 100 particles a second, or 2 a frame. With a
// lifetime of 0.2 s about 20 are alive once it has settled.
const char* kSpray = R"({
  "params": {"_Duration": 0.5, "_RateScale": 1},
  "emitters": [{"burst": 5, "rate": {"param": "_RateScale", "times": 100}, "lifetime": 0.2, "speed": 1}]
})";

class EffectFixture : public CoreFixture {
protected:
    // The asset is shared, so one parsed asset can serve several effects; a caller that passes its
    // own pointer keeps it.
    VisualEffect* Spawn(std::shared_ptr<VisualEffectAsset> asset) {
        auto* fx = scene().CreateObject("fx")->AddComponent<VisualEffect>();
        fx->SetAsset(std::move(asset));
        return fx;
    }
};

}  // namespace

TEST_F(EffectFixture, AnEffectEmitsForItsDurationAndThenFinishes) {
    auto asset = VisualEffectAsset::Parse("spray", kSpray);
    ASSERT_NE(asset, nullptr);
    VisualEffect* fx = Spawn(asset);
    EXPECT_TRUE(fx->HasFloat("_Duration"));
    EXPECT_FLOAT_EQ(fx->GetFloat("_Duration"), 0.5f);
    EXPECT_EQ(fx->AliveParticleCount(), 5);  // the burst at once
    driver_->RunFrames(20);                   // 0.4 s
    EXPECT_TRUE(fx->IsEmitting());
    // The burst of 5 died at 0.2 s, so these come from the rate alone, about 100 * 0.2 = 20.
    EXPECT_GT(fx->AliveParticleCount(), 10);
    driver_->RunFrames(5);  // 0.5 s: the duration is up
    EXPECT_FALSE(fx->IsEmitting());
    // 11 frames are 0.22 s, one frame more than the last particle can live.
    driver_->RunFrames(11);  // the last particles (0.2 s) are gone
    EXPECT_EQ(fx->AliveParticleCount(), 0);
    EXPECT_TRUE(fx->IsFinished());
    // Finished, it waits out of the frame's updates; its age goes on, and a new play starts it again.
    const float age = fx->Age();
    driver_->RunFrames(10);
    EXPECT_NEAR(fx->Age(), age + 0.2f, 1e-4f);
    // Play takes effect at once: the age is 0 and the burst is out before the next frame.
    fx->Play();
    EXPECT_EQ(fx->Age(), 0.0f);
    EXPECT_EQ(fx->AliveParticleCount(), 5);
    driver_->RunFrames(5);
    EXPECT_TRUE(fx->IsEmitting());
    // After 0.1 s the burst is still alive, and the rate has added to it.
    EXPECT_GT(fx->AliveParticleCount(), 5);
    EXPECT_NEAR(fx->Age(), 0.1f, 1e-4f);

    // A parameter set on the instance drives the emitter bound to it; the asset is untouched.
    VisualEffect* quiet = Spawn(asset);
    // Set after the burst has gone out, so those 5 particles have to die before the count can
    // reach 0.
    quiet->SetFloat("_RateScale", 0.0f);
    driver_->RunFrames(12);  // past the burst's 0.2 s
    EXPECT_EQ(quiet->AliveParticleCount(), 0);
    EXPECT_EQ(asset->GetFloat("_RateScale"), 1.0f);
}

TEST_F(EffectFixture, WithoutADurationAnEffectKeepsGoing) {
    VisualEffect* fx = Spawn(VisualEffectAsset::Parse("loop", R"({"emitters": [{"rate": 50, "lifetime": 0.1}]})"));
    EXPECT_FALSE(fx->HasFloat("_Duration"));
    // 500 frames are 10 s. At 50 a second and 0.1 s each, about 5 particles are alive at a time.
    driver_->RunFrames(500);
    EXPECT_TRUE(fx->IsEmitting());
    EXPECT_GT(fx->AliveParticleCount(), 0);
}

TEST_F(EffectFixture, BadOrMissingEffectsPlayNothing) {
    int warnings = 0, errors = 0;
    int id = Log::AddCallback([&](LogLevel l, const std::string& m, const std::string&) {
        // The comparison yields 0 or 1, so this adds one for each warning that names the effect;
        // errors are counted whatever their text.
        warnings += l == LogLevel::Warning && m.find("VFX/NoSuchEffect") != std::string::npos;
        errors += l == LogLevel::Error;
    });
    auto* fx = scene().CreateObject("fx")->AddComponent<VisualEffect>();
    EXPECT_FALSE(fx->SetAssetByName("VFX/NoSuchEffect"));
    // Asking again for the same missing name fails again but must not repeat the warning, hence
    // the count of 1 below.
    EXPECT_FALSE(fx->SetAssetByName("VFX/NoSuchEffect"));
    driver_->RunFrames(3);
    EXPECT_EQ(fx->AliveParticleCount(), 0);
    EXPECT_TRUE(fx->IsFinished());
    // A wrong type and broken syntax both give null, with one error each; together they make the 2
    // checked below.
    EXPECT_EQ(VisualEffectAsset::Parse("bad", R"({"emitters": [{"rate": "lots"}]})"), nullptr);
    EXPECT_EQ(VisualEffectAsset::Parse("broken", "{"), nullptr);
    // Removed before the real effects are loaded, so their messages do not enter the counts.
    Log::RemoveCallback(id);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(errors, 2);

    // Every shipped effect loads and says how long it lasts.
    for (const char* name : {"VFX/Burst", "VFX/PieceHitWall", "VFX/SpawnIn", "VFX/Summon",
                             "VFX/Eliminations/Eliminate_Void"}) {
        auto asset = VisualEffectAsset::Load(name);
        ASSERT_NE(asset, nullptr) << name;
        EXPECT_GT(asset->GetFloat("_Duration"), 0.0f) << name;
    }
}

TEST(VisualEffectAssetFile, ATypeErrorNamesTheEffect) {
    std::vector<std::string> errors;
    const int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string& m, const std::string&) {
        if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    EXPECT_EQ(engine::VisualEffectAsset::Parse("content/VFX/Bad.json", R"({"params": {"_Duration": "long"}})"),
              nullptr);
    engine::Log::RemoveCallback(id);
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 can match only at the start, so this checks that the message begins
    // with the name given to Parse.
    EXPECT_EQ(errors[0].rfind("VisualEffect 'content/VFX/Bad.json': ", 0), 0u) << errors[0];
}
