#include <gtest/gtest.h>

#include <cstdint>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "tests/app/AutoplaySession.h"
#include "game/core/EventManager.h"

namespace {

// FNV-1a over what a run leaves behind: each round's result, score and goal, and the frame it ended on.
struct RunHash {
    std::uint64_t value = 1469598103934665603ull;
    void Mix(std::uint64_t x) {
        for (int i = 0; i < 8; ++i) {
            value ^= (x >> (8 * i)) & 0xff;
            value *= 1099511628211ull;
        }
    }
};

std::uint64_t PlayOneRun(std::uint64_t seed) {
    AutoplaySession session(seed);
    RunHash hash;
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        EventManager::RoundEnded.Subscribe(engine::ListenerKey(&hash), [&hash](RoundEndedArgs& args) {
            hash.Mix(std::uint64_t(args.Result));
            hash.Mix(std::uint64_t(args.ScoreGained));
            hash.Mix(std::uint64_t(args.ScoreToAttain));
            hash.Mix(std::uint64_t(engine::Time::FrameCount()));
        });
        engine::HeadlessDriver driver(engine);
        driver.RunUntil([] { return engine::Application::QuitRequested(); }, 100'000);
        hash.Mix(std::uint64_t(engine::Time::FrameCount()));
        EventManager::RoundEnded.Unsubscribe(engine::ListenerKey(&hash));
    }
    return hash.value;
}

}  // namespace

// Headless play is deterministic: the same seed plays the same run, to the frame. A change to the physics, the
// turn loop, the generator or the tuning moves this value; pin the new one only when the change meant to.
TEST(RunDeterminismTest, TheSameSeedPlaysTheSameRun) {
    const std::uint64_t first = PlayOneRun(7);
    EXPECT_EQ(PlayOneRun(7), first);
    EXPECT_EQ(first, 0xb63f6ea1eb4a4f58ull) << std::hex << "pinned run hash: 0x" << first;
}
