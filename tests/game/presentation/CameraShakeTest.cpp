/*
 * Checks camera shake as a timed series of offsets on a holder object, each one a random draw
 * scaled by an amplitude, a stored setting and an envelope curve. Fixing the random source at its
 * maximum and using a straight-line envelope makes every offset predictable. Shake applies its
 * first offset at once, and later steps follow as frames run. The random source and the settings
 * store are global, so each test installs them in setup and releases them in teardown.
 */
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/presentation/CameraShake.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

// Every draw is the top of its range, so each offset is exactly +amplitude × envelope.
struct TopOfRange : engine::Random {
    std::uint32_t NextUInt() override { return 0xFFFFFFFFu; }
};

}  // namespace

class CameraShakeTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The test's name is part of the path, so different tests do not share stored settings.
        folder = std::filesystem::temp_directory_path() /
                 ("soulshot-shake-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        engine::Settings::Open(folder);
        // Clears values left in the folder by a run that ended before its teardown.
        engine::Settings::DeleteAll();
        engine::Random::SetInstance(std::make_unique<TopOfRange>());
        holder = scene().CreateObject("Holder");
        shake = holder->AddComponent<CameraShake>();
        // Falls linearly from 1 at the start to 0 at the end.
        shake->intensity = engine::AnimationCurve({{0.0f, 1.0f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}});
        driver_->RunFrames(1);
    }
    void TearDown() override {
        // Global state is released before the folder goes: the settings store is closed first, so
        // it no longer uses the files being removed.
        engine::Random::SetInstance(nullptr);
        engine::Settings::Close();
        std::filesystem::remove_all(folder);
        CoreFixture::TearDown();
    }
    // One axis is enough, since identical draws give x and y the same offset.
    float X() const { return holder->transform().LocalPosition().x; }

    std::filesystem::path folder;
    engine::GameObject* holder = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakeStepsSampleTheEnvelopeFromStartToEnd) {
    EXPECT_EQ(CameraShake::Instance.Get(), shake);
    shake->Shake(0.05f, 0.5f);  // 8 steps of 0.00625 s: one a frame at these frame lengths
    for (int i = 0; i < 8; ++i) {
        // Eight steps span seven intervals, so step 0 samples the envelope at 0 and gives 0.5,
        // while step 7 samples it at 1 and gives 0. Step 0 is checked before any frame has run.
        EXPECT_NEAR(X(), 0.5f * (1.0f - float(i) / 7.0f), 1e-5f) << "step " << i;
        EXPECT_FLOAT_EQ(holder->transform().LocalPosition().y, X());
        driver_->RunFrames(1);
    }
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // The last step's offset is already zero, so position alone cannot show that the shake has
    // ended.
    EXPECT_FALSE(shake->shakeRoutine.IsRunning());
}

TEST_F(CameraShakeTest, StoredShakeSettingScalesTheAmplitude) {
    struct Case {
        const char* name;
        bool stored;
        float setting;
        float firstOffset;
    };
    const Case cases[] = {
        {"absent: unscaled", false, 0.0f, 0.2f},
        {"half", true, 0.5f, 0.1f},
        {"zero: still but timed", true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        if (c.stored) engine::Settings::SetFloat(CameraShake::ScaleSetting, c.setting);
        else engine::Settings::DeleteKey(CameraShake::ScaleSetting);
        shake->Shake(0.15f, 0.2f);  // 24 steps
        EXPECT_NEAR(X(), c.firstOffset, 1e-6f) << c.name;
        // One frame short of the 24 steps, so the next frame must be the one that ends the shake,
        // even when the scale is zero.
        driver_->RunFrames(23);
        EXPECT_TRUE(shake->shakeRoutine.IsRunning()) << c.name;
        driver_->RunFrames(1);
        EXPECT_FALSE(shake->shakeRoutine.IsRunning()) << c.name;
    }
}

TEST_F(CameraShakeTest, ASecondShakeRestartsFromTheOrigin) {
    shake->Shake(0.15f, 0.3f);
    driver_->RunFrames(3);
    // After three frames the offset is 0.3 × (1 − 3/23), about 0.26. Building on that would put
    // the second shake near 0.36 instead of 0.1.
    ASSERT_NE(X(), 0.0f);
    shake->Shake(0.05f, 0.1f);
    EXPECT_NEAR(X(), 0.1f, 1e-6f);  // from the origin, not from the first shake's offset
    driver_->RunFrames(8);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(CameraShakeTest, AOneStepShakeStaysFinite) {
    // At 160 steps a second this is a single step, where dividing by the step count less one would
    // be 0/0 and put NaN in the position.
    shake->Shake(1.0f / 160.0f, 0.3f);
    EXPECT_TRUE(std::isfinite(X()));
    EXPECT_NEAR(X(), 0.3f, 1e-6f);  // the envelope's start
    driver_->RunFrames(2);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // 0.001 × 160 is 0.16, which rounds down to no steps, so the holder must not move.
    shake->Shake(0.001f, 0.3f);  // no steps at all
    EXPECT_FLOAT_EQ(X(), 0.0f);
}
