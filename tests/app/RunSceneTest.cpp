#include <gtest/gtest.h>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "tests/engine/services/TempFolder.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/progression/Map.h"
#include "game/presentation/MainMenu.h"

// The authored campaign loads and the built-in player plays it from the menu back to the menu, with real shots and
// real flicks on the map board between encounters: its rounds score by knocking the restocked discs off.
TEST(RunSceneTest, AutoplayPlaysTheAuthoredRunBackToTheMenu) {
    TempFolder settingsFolder;
    engine::Log::SetEcho(false);
    engine::Time::SetTimeScale(1.0f);
    engine::Application::ResetQuit();
    engine::Random::SetSeed(1);
    // Settings of its own: what a player's settings hold (a finished tutorial brings welcome lines) must not
    // change the run.
    engine::Settings::Open(settingsFolder.Path());
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        int rounds = 0;
        EventManager::RoundEnded.Subscribe(engine::ListenerKey(&rounds), [&rounds](RoundEndedArgs&) { ++rounds; });
        engine::HeadlessDriver driver(engine);
        // Room for a whole campaign of eight layers won to the Devil.
        EXPECT_TRUE(driver.RunUntil([] { return engine::Application::QuitRequested(); }, 150'000));
        EventManager::RoundEnded.Unsubscribe(engine::ListenerKey(&rounds));
        // A second round lies past the map board, which sends a new profile to the shop first.
        if (rounds > 1) EXPECT_TRUE(engine::Settings::HasKey(Map::ShopTutorialKey));
        ASSERT_TRUE(GameManager::Instance);
        ASSERT_FALSE(GameManager::Instance->GetLevels().empty());
        const RoundEndedArgs& last = GameManager::Instance->LatestRound();
        EXPECT_GT(last.ScoreToAttain, 0);
        EXPECT_GT(last.ScoreGained, 0);
        EXPECT_TRUE(last.Result == RoundResult::LOSS || (last.FinalBoss && last.FinalPhase));
        EXPECT_TRUE(MainMenu::Instance && MainMenu::Instance->ContentActive());
    }
    engine::Application::ResetQuit();
    engine::Settings::Close();
    engine::Log::SetEcho(true);
}

#include <fstream>

#include "engine/core/LogCapture.h"
#include "engine/core/Templates.h"
#include "engine/platform/Content.h"
#include "tests/engine/services/TempFolder.h"

// A campaign that cannot be played ends the autoplay at once, with its reason logged and a failing exit code,
// instead of spinning to the frame budget.
TEST(RunSceneTest, AutoplayEndsAtOnceWhenTheRunCannotStart) {
    const char* campaign = "Prefabs/CampaignLevels/Campaign.json";
    const char* goodLevel = R"({ "LevelType": "SLOTH", "Encounters": [{ "Enemy": "Prefabs/Enemies/BaseEnemy", "ScoreToAttain": [50] }] })";
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        const char* said;  // the reason, logged before autoplay gives up
    };
    const Case cases[] = {
        {"no levels", campaign, R"({"Levels": []})", "it has no levels"},
        {"an empty level", campaign, R"({"Levels": [{"LevelType": "SLOTH", "Encounters": []}]})", "has no encounters"},
        {"a goal of 1e30", campaign, R"({"Levels": [{"LevelType": "SLOTH", "Encounters": [{"Enemy": "Prefabs/Enemies/BaseEnemy", "ScoreToAttain": [1e30]}]}]})",
         "ScoreToAttain[0]\" is 1e+30"},
        {"a bad enemy template", "Prefabs/Enemies/BaseEnemy.json", R"({"Class": "NoSuchEnemy"})",
         "unknown enemy class"},
        {"not JSON", campaign, std::string("{\"Levels\": [") + goodLevel, "is not valid JSON"},
    };
    const std::string realRoot = engine::Content::Root();
    engine::Time::SetTimeScale(1.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        std::filesystem::copy(realRoot, root.Path(), std::filesystem::copy_options::recursive);
        std::ofstream(root.Path() / c.file) << c.text;
        engine::Content::SetRoot(root.Path().string());
        // What earlier tests registered from the real files must not stand in for the broken ones.
        engine::Templates::Unregister("Prefabs/CampaignLevels/Campaign");
        engine::Templates::Unregister("Prefabs/Enemies/BaseEnemy");
        engine::Application::ResetQuit();
        LogCapture log;
        {
            engine::Engine engine;
            engine.RegisterScene("Autoplay", BuildAutoplayScene);
            engine.LoadScene("Autoplay");
            engine::HeadlessDriver driver(engine);
            EXPECT_TRUE(driver.RunUntil([] { return engine::Application::QuitRequested(); }, 600));
        }
        EXPECT_EQ(engine::Application::ExitCode(), 1);
        EXPECT_EQ(log.Errors({c.said}), 1) << log.All();
        EXPECT_EQ(log.Errors({"Autoplay: the run ended before its first round"}), 1) << log.All();
        engine::Content::SetRoot(realRoot);
    }
    engine::Templates::Unregister("Prefabs/CampaignLevels/Campaign");
    engine::Templates::Unregister("Prefabs/Enemies/BaseEnemy");
    engine::Application::ResetQuit();
}
