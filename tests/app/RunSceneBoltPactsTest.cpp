/*
 * Plays the first round of an autoplayed run three times from one seed, once without pacts and
 * twice with the same four, then compares score, ending frame, bolts and bursts. The helper sets
 * the process-wide state before the engine exists, gathers its numbers through event handlers and
 * puts the state back afterwards. Seed and fresh settings are the same each time, so a difference
 * in score comes from the pacts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/core/EventManager.h"
#include "game/pacts/PactManager.h"
#include "tests/engine/services/TempFolder.h"

namespace {

// A score of -1 means that the round has not ended. Zero could not mark this, since a round may
// end with no score.
struct FirstRound {
    std::int64_t score = -1;
    int frame = -1;
    int bolts = 0;
    int bursts = 0;
};

// The first round of an autoplayed run from the menu, holding these development pacts.
FirstRound PlayFirstRound(std::vector<std::pair<std::string, int>> pacts) {
    TempFolder settingsFolder;
    engine::Log::SetEcho(false);
    engine::Time::SetTimeScale(1.0f);
    engine::Application::ResetQuit();
    engine::Random::SetSeed(7);
    engine::Settings::Open(settingsFolder.Path());
    PactManager::DevPacts = std::move(pacts);
    FirstRound round;
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        // A listener key is the address of the round plus a number, here left out, so three
        // handlers can share one owner. Unsubscribing needs the same key.
        EventManager::RoundEnded.Subscribe(engine::ListenerKey(&round), [&round](RoundEndedArgs& args) {
            // Keeps the first result even if another round should end before the driver stops.
            if (round.score < 0) {
                round.score = args.ScoreGained;
                round.frame = int(engine::Time::FrameCount());
            }
        });
        // One event can stand for several bolts, so its count is added, while each burst event
        // counts as one.
        EventManager::BoltCreated.Subscribe(engine::ListenerKey(&round, 1), [&round](BoltCreatedArgs& a) { round.bolts += a.Count; });
        EventManager::Burst.Subscribe(engine::ListenerKey(&round, 2), [&round](BurstArgs&) { ++round.bursts; });
        engine::HeadlessDriver driver(engine);
        // If the frame limit runs out first, the score stays at -1 and the test's first assertions
        // fail.
        driver.RunUntil([&round] { return round.score >= 0; }, 40'000);
        // The handlers hold a reference to the local round, so they must be gone before this
        // function returns.
        EventManager::RoundEnded.Unsubscribe(engine::ListenerKey(&round));
        EventManager::BoltCreated.Unsubscribe(engine::ListenerKey(&round, 1));
        EventManager::Burst.Unsubscribe(engine::ListenerKey(&round, 2));
    }
    PactManager::DevPacts.clear();
    engine::Application::ResetQuit();
    engine::Settings::Close();
    engine::Log::SetEcho(true);
    return round;
}

}  // namespace

// Four bolt and burst pacts in a run a player starts: their bolts and bursts fly in the first round, which ends as
// surely as without them, scores higher, and plays out the same for the same seed.
TEST(RunSceneBoltPactsTest, FourBoltAndBurstPactsRaiseTheFirstRoundsScoreAndPlayTheSameForASeed) {
    const std::vector<std::pair<std::string, int>> pacts = {
        {"CleanupCrewPact", 4}, {"HarvestingBoltPact", 4}, {"FirstStrikePact", 1}, {"BlastMiningPact", 4}};
    // The plain run gives the score to beat. The third run repeats the second to show that the
    // seed alone decides the outcome.
    const FirstRound plain = PlayFirstRound({});
    const FirstRound held = PlayFirstRound(pacts);
    const FirstRound again = PlayFirstRound(pacts);
    ASSERT_GE(plain.score, 0) << "the round without pacts ends";
    ASSERT_GE(held.score, 0) << "the round with them ends";
    EXPECT_GT(held.bolts, 0);
    EXPECT_GT(held.bursts, 0);
    EXPECT_GT(held.score, plain.score);
    EXPECT_EQ(again.score, held.score);
    EXPECT_EQ(again.frame, held.frame);
}
