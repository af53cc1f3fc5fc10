#include <gtest/gtest.h>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "tests/engine/services/TempFolder.h"
#include "game/core/GameManager.h"
#include "game/presentation/MainMenu.h"

// The authored campaign loads and the built-in player plays it from the menu back to the menu, with real shots:
// its rounds score by knocking the restocked discs off.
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
        engine::HeadlessDriver driver(engine);
        EXPECT_TRUE(driver.RunUntil([] { return engine::Application::QuitRequested(); }, 100'000));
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
