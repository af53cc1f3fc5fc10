#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/services/Application.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/enemies/DidivEnemy.h"
#include "game/save/GameState.h"
#include "game/save/GameStateJson.h"
#include "tests/app/AutoplaySession.h"
#include "tests/engine/services/TempFolder.h"

namespace {

struct Round {
    bool didiv = false;
    int phase = 0;
    std::int64_t goal = 0;
    bool won = false;
};

// One program session of the built-in player in the authored run scene; every round it played, in order.
std::vector<Round> Autoplay(int leaveAfter, bool& quit) {
    AutoplaySession session(11);
    SetAutoplayLeaveAfter(leaveAfter);
    std::vector<Round> rounds;
    int phase = 0;
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        EventManager::RoundStarted.Subscribe(engine::ListenerKey(&rounds, 1),
                                             [&phase](RoundStartedArgs& a) { phase = a.CurrentPhase; });
        EventManager::RoundEnded.Subscribe(engine::ListenerKey(&rounds, 2), [&](RoundEndedArgs& a) {
            const GameManager* run = GameManager::Instance.Get();
            Round r;
            r.didiv = run && dynamic_cast<DidivEnemy*>(run->CurrentEnemy()) != nullptr;
            r.phase = phase;
            r.goal = a.ScoreToAttain;
            r.won = a.Result == RoundResult::WIN;
            rounds.push_back(r);
        });
        engine::HeadlessDriver driver(engine);
        quit = driver.RunUntil([] { return engine::Application::QuitRequested(); }, 200'000);
    }
    SetAutoplayLeaveAfter(-1);
    return rounds;
}

}  // namespace

// A first encounter against the secret boss at no goal: its five phases play through, zap auras, hurled pieces, the
// soul phase and all, without a turn that never ends.
TEST(DidivAutoplayTest, TheBuiltInPlayerGetsThroughAllFivePhases) {
    TempFolder folder;
    engine::DataFolder::Set(folder.Path());
    GameManager::DevEnemy = "Didiv";
    bool quit = false;
    const std::vector<Round> rounds = Autoplay(1, quit);
    GameManager::DevEnemy.clear();
    GameResources::CurrentGameState.reset();
    engine::DataFolder::Reset();
    EXPECT_TRUE(quit) << "the session ended on its own";
    ASSERT_EQ(rounds.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(rounds[i].didiv) << i;
        EXPECT_EQ(rounds[i].phase, i + 1);
        EXPECT_TRUE(rounds[i].won) << i;
    }
}

// A run saved before the Devil, with the lithophone's condition and a best round in the tens of billions: the
// continued run crosses the map, walks the hallway and meets the secret boss at its first goal.
TEST(DidivAutoplayTest, AContinuedRunWithTheConditionMeetsTheSecretBossInTheDevilsPlace) {
    TempFolder folder;
    engine::DataFolder::Set(folder.Path());
    GameState state;
    state.Gamemode.GamemodeIdentifier = "Campaign";
    state.LevelIndex = 7;  // the authored campaign's Devil layer, its only encounter
    state.EnemyIndex = 0;
    state.AggregatedIndex = 19;
    state.AggregatedPhasedIndex = 24;
    state.Gold = 10;
    state.DidivCondition = true;
    state.TopScore = 20'000'000'000;
    ASSERT_TRUE(engine::Files::WriteText(folder.Path() / GameResources::SaveFileName, GameStateJson::Write(state)));
    bool quit = false;
    const std::vector<Round> rounds = Autoplay(-1, quit);
    GameResources::CurrentGameState.reset();
    engine::DataFolder::Reset();
    EXPECT_TRUE(quit) << "the session ended on its own";
    ASSERT_FALSE(rounds.empty());
    EXPECT_TRUE(rounds[0].didiv);
    EXPECT_EQ(rounds[0].goal, 5'000'000'000);
}
