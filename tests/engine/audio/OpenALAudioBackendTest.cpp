#include <gtest/gtest.h>

#include <string>

#include "engine/audio/OpenALAudioBackend.h"

// Where no sound device can be opened, the sound libraries' own complaints do not reach the player's terminal:
// the game says it once itself.
TEST(OpenALAudioBackend, OpeningWithoutADeviceLeavesStderrQuiet) {
    testing::internal::CaptureStderr();
    auto backend = engine::OpenALAudioBackend::Open();
    const std::string said = testing::internal::GetCapturedStderr();
    if (backend) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(said, "");
}
