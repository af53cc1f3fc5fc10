#include <gtest/gtest.h>

#include "app/RunScene.h"
#include "tests/app/AutoplaySession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/pacts/PactManager.h"

// The development pacts reach a run started from the menu: the first round is played holding them at their levels,
// and the one that acts while a shot moves summons in it.
TEST(RunScenePactsTest, AFreshRunHoldsTheDevelopmentPacts) {
    // Settings of its own: a tutorial an earlier test finished would change the first round.
    AutoplaySession session(7);
    PactManager::DevPacts = {{"AlluringDancePact", 4}, {"BonfirePact", 1}, {"NoSuchPact", 2}};
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        engine::HeadlessDriver driver(engine);
        bool roundStarted = false;
        int playerSummons = 0;
        EventManager::RoundStarted.Subscribe(engine::ListenerKey(&roundStarted), [&](RoundStartedArgs&) { roundStarted = true; });
        EventManager::PostSummoned.Subscribe(engine::ListenerKey(&playerSummons), [&](PostSummonArgs& a) {
            if (*a.Sources == std::vector<SummonSource>{SummonSource::PLAYER}) ++playerSummons;
        });
        ASSERT_TRUE(driver.RunUntil([&] { return roundStarted; }, 20'000));
        ASSERT_TRUE(PactManager::Instance);
        const auto& held = PactManager::Instance->RegisteredPacts;
        ASSERT_EQ(held.size(), 2u) << "the unknown identifier is skipped";
        EXPECT_EQ(held[0]->PactName, "Alluring Dance");
        EXPECT_EQ(held[0]->Level(), 4);
        EXPECT_EQ(held[1]->PactName, "Bonfire");
        EXPECT_EQ(held[1]->Level(), 1);
        bool roundEnded = false;
        EventManager::RoundEnded.Subscribe(engine::ListenerKey(&roundEnded), [&](RoundEndedArgs&) { roundEnded = true; });
        ASSERT_TRUE(driver.RunUntil([&] { return roundEnded; }, 20'000));
        EXPECT_GT(playerSummons, 0) << "Alluring Dance summoned while the shots moved";
    }
    PactManager::DevPacts.clear();
}
