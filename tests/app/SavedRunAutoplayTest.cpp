#include <gtest/gtest.h>

#include <vector>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/save/GameState.h"
#include "tests/engine/services/TempFolder.h"

namespace {

struct Session {
    std::vector<bool> starts;               // each GameStarted's argument
    std::vector<std::int64_t> goals;        // each round's goal
};

// One program session of the built-in player in the authored run scene, over the given data folder.
Session Autoplay(int leaveAfter) {
    engine::Log::SetEcho(false);
    engine::Time::SetTimeScale(1.0f);
    engine::Application::ResetQuit();
    engine::Random::SetSeed(3);
    SetAutoplayLeaveAfter(leaveAfter);
    Session s;
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        EventManager::GameStarted.Subscribe(engine::ListenerKey(&s, 1), [&s](bool load) { s.starts.push_back(load); });
        EventManager::RoundEnded.Subscribe(engine::ListenerKey(&s, 2),
                                           [&s](RoundEndedArgs& a) { s.goals.push_back(a.ScoreToAttain); });
        engine::HeadlessDriver driver(engine);
        EXPECT_TRUE(driver.RunUntil([] { return engine::Application::QuitRequested(); }, 100'000));
    }
    SetAutoplayLeaveAfter(-1);
    engine::Application::ResetQuit();
    engine::Log::SetEcho(true);
    return s;
}

}  // namespace

// The first session wins an encounter and leaves; the file then holds the run past it. The second session, over the
// same folder, takes Continue and plays on from the next encounter.
TEST(SavedRunAutoplayTest, ARunLeftAfterAWonEncounterIsContinuedInTheNextSession) {
    TempFolder folder;
    engine::DataFolder::Set(folder.Path());
    const auto file = folder.Path() / GameResources::SaveFileName;

    const Session first = Autoplay(1);
    ASSERT_EQ(first.starts, std::vector<bool>{false});
    ASSERT_EQ(first.goals.size(), 1u);
    ASSERT_TRUE(engine::Files::Exists(file));

    const Session second = Autoplay(-1);
    ASSERT_FALSE(second.starts.empty());
    EXPECT_TRUE(second.starts[0]);
    ASSERT_FALSE(second.goals.empty());
    // The authored campaign's second encounter, not its first.
    EXPECT_EQ(second.goals[0], 60);
    EXPECT_NE(second.goals[0], first.goals[0]);
    GameResources::CurrentGameState.reset();
    engine::DataFolder::Reset();
}
