#include <gtest/gtest.h>

#include <vector>

#include "app/RunScene.h"
#include "app/ScriptedHand.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/presentation/MainMenu.h"
#include "tests/app/AutoplaySession.h"

namespace {

// The Opus's speed as each shot leaves, read in the frame of its release, after the player has given it.
class LaunchWatch : public engine::Component {
public:
    std::vector<float> launches;

    void Start() override { EventManager::PieceFired.Subscribe(this, &LaunchWatch::OnFired); }
    void OnDestroy() override { EventManager::PieceFired.Unsubscribe(this, &LaunchWatch::OnFired); }
    void OnFired(PieceFiredArgs& args) { fired = args.Piece; }
    void LateUpdate() override {
        if (Piece* piece = fired.Get(); piece && piece->RB) launches.push_back(glm::length(piece->RB->Velocity()));
        fired = nullptr;
    }

private:
    engine::Handle<Piece> fired;
};

ScriptedHand* hand = nullptr;
LaunchWatch* watch = nullptr;

void BuildWatchedRun(engine::Scene& scene) {
    BuildRunScene(scene);
    hand = scene.CreateObject("ScriptedHand")->AddComponent<ScriptedHand>();
    watch = scene.CreateObject("Watch")->AddComponent<LaunchWatch>();
}

bool AtMenu() { return MainMenu::Instance && MainMenu::Instance->ContentActive(); }

}  // namespace

// The same hand and the same drag launch the first shot of a second run in one process, after a long stay at the
// menu, as fast as the first run's first shot: nothing the first run or the wait left behind holds it back.
TEST(SecondRunTest, ASecondRunsFirstShotLeavesAsFastAsTheFirstRuns) {
    // Settings of its own: tutorials, met Lords and stats left by an earlier test in this process change the run.
    AutoplaySession session(7);
    {
        engine::Engine engine;
        engine.RegisterScene("WatchedRun", BuildWatchedRun);
        engine.LoadScene("WatchedRun");
        engine::HeadlessDriver driver(engine);
        ASSERT_TRUE(driver.RunUntil([] { return !AtMenu(); }, 2'000)) << "the hand starts the first run";
        ASSERT_TRUE(driver.RunUntil([] { return AtMenu(); }, 100'000)) << "the first run ends at the menu";
        const std::size_t firstRunShots = watch->launches.size();
        ASSERT_GT(firstRunShots, 0u);
        driver.RunSeconds(40.0f);  // the player reads the menu a while
        hand->runs = 2;
        ASSERT_TRUE(driver.RunUntil([&] { return watch->launches.size() > firstRunShots; }, 20'000));
        const float first = watch->launches.front();
        const float second = watch->launches[firstRunShots];
        EXPECT_GT(first, 1.0f);
        EXPECT_NEAR(second, first, 1e-3f) << "first run " << first << " units/s, second run " << second;
    }
    hand = nullptr;
    watch = nullptr;
}
