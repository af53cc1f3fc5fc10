#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/pacts/PactManager.h"

namespace {

// Plays the autoplayed run from the menu holding the given development pacts, and hands the driver to the test.
void PlayHolding(std::vector<std::pair<std::string, int>> pacts, const std::function<void(engine::HeadlessDriver&)>& test) {
    engine::Log::SetEcho(false);
    engine::Time::SetTimeScale(1.0f);
    engine::Application::ResetQuit();
    engine::Random::SetSeed(7);
    PactManager::DevPacts = std::move(pacts);
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        engine::HeadlessDriver driver(engine);
        test(driver);
    }
    PactManager::DevPacts.clear();
    engine::Application::ResetQuit();
    engine::Log::SetEcho(true);
}

}  // namespace

TEST(RunSceneLaterPactsTest, LeviathansMirrorComesFromItsTemplateAndRestsOnTheTable) {
    PlayHolding({{"LeviathanPact", 1}}, [](engine::HeadlessDriver& driver) {
        int fired = 0;
        EventManager::PieceFired.Subscribe(engine::ListenerKey(&fired), [&](PieceFiredArgs&) { ++fired; });
        ASSERT_TRUE(driver.RunUntil([&] { return fired > 0; }, 20'000));
        driver.RunFrames(10);
        ASSERT_TRUE(GameBoard::Instance && Player::Instance);
        const Piece* mirror = nullptr;
        const Piece* opus = nullptr;
        for (const Piece* piece : GameBoard::Instance->GetPieces(Player::Instance.Get()))
            (piece->Parameters->Opus ? opus : mirror) = piece;
        ASSERT_NE(mirror, nullptr);
        ASSERT_NE(opus, nullptr);
        EXPECT_EQ(mirror->templatePath, "Prefabs/Leviathan/LeviathanPiece");
        EXPECT_NEAR(mirror->transform().Position().y, opus->transform().Position().y, 1e-3f) << "not under the table";
        EXPECT_GT(mirror->transform().Position().y, 0.0f);
    });
}

TEST(RunSceneLaterPactsTest, CodexGigasPaysGoldForARoundWonAtTwiceItsGoal) {
    PlayHolding({{"CodexGigasPact", 1}, {"VesselOfGreedPact", 1}, {"DyingWishPact", 4}, {"GuidancePact", 4}},
                [](engine::HeadlessDriver& driver) {
                    bool ended = false, twice = false;
                    std::vector<float> goldThisFrame;
                    EventManager::RoundEnded.Subscribe(engine::ListenerKey(&ended), [&](RoundEndedArgs& a) {
                        ended = true;
                        twice = a.ScoreToAttain > 0 && a.ScoreGained >= 2 * a.ScoreToAttain;
                    });
                    EventManager::GoldChanged.Subscribe(engine::ListenerKey(&goldThisFrame),
                                                        [&](PointArgs& a) { goldThisFrame.push_back(a.AmountDelta); });
                    // Frame by frame, so the gold raised in the frame of the round's end can be told apart from
                    // the round-end screen's later payments.
                    for (int frame = 0; frame < 40'000 && !ended; ++frame) {
                        goldThisFrame.clear();
                        driver.RunFrames(1);
                    }
                    ASSERT_TRUE(ended);
                    ASSERT_TRUE(twice) << "the pacts' Souls carry the first round far past its goal";
                    EXPECT_NE(std::find(goldThisFrame.begin(), goldThisFrame.end(), 10.0f), goldThisFrame.end())
                        << "Codex Gigas's gold comes with the round's end";
                });
}
