#include <gtest/gtest.h>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "game/core/GameManager.h"
#include "game/presentation/MainMenu.h"

// The authored campaign loads and the built-in player plays it from the menu back to the menu.
TEST(RunSceneTest, AutoplayPlaysTheAuthoredRunBackToTheMenu) {
    engine::Log::SetEcho(false);
    engine::Time::SetTimeScale(1.0f);
    engine::Application::ResetQuit();
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        engine::HeadlessDriver driver(engine);
        EXPECT_TRUE(driver.RunUntil([] { return engine::Application::QuitRequested(); }, 100'000));
        ASSERT_TRUE(GameManager::Instance);
        ASSERT_FALSE(GameManager::Instance->GetLevels().empty());
        EXPECT_EQ(GameManager::Instance->LatestRound().ScoreToAttain, 300);
        EXPECT_TRUE(MainMenu::Instance && MainMenu::Instance->ContentActive());
    }
    engine::Application::ResetQuit();
    engine::Log::SetEcho(true);
}
