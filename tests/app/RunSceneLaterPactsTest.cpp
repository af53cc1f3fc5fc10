/*
 * Runs the autoplayed game with chosen pacts and checks what they do in play: a mirrored piece on
 * the table, gold at a round's end, and four ignition pacts over a whole run. One helper prepares
 * the process-wide state, builds the engine and scene, and hands the driver to a callback that
 * holds the test's own steps. The callback subscribes to events before it runs frames, so it hears
 * the run from its beginning. The last test plays its run twice and compares the records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactManager.h"
#include "tests/engine/services/TempFolder.h"

namespace {

// Plays the autoplayed run from the menu holding the given development pacts, and hands the driver to the test.
void PlayHolding(std::vector<std::pair<std::string, int>> pacts, const std::function<void(engine::HeadlessDriver&)>& test) {
    engine::Log::SetEcho(false);
    engine::Time::SetTimeScale(1.0f);
    engine::Application::ResetQuit();
    engine::Random::SetSeed(7);
    // The pacts are in place before the scene is loaded and the first frame runs, and are cleared
    // after the engine is gone so that they do not reach the next test.
    PactManager::DevPacts = std::move(pacts);
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        engine::HeadlessDriver driver(engine);
        // A failed assertion inside the callback returns from the callback alone, so the clean-up
        // below still runs.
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
        // The pieces are looked at once a shot has been fired, with ten more frames for them to
        // settle.
        ASSERT_TRUE(driver.RunUntil([&] { return fired > 0; }, 20'000));
        driver.RunFrames(10);
        ASSERT_TRUE(GameBoard::Instance && Player::Instance);
        const Piece* mirror = nullptr;
        const Piece* opus = nullptr;
        // Sorts the player's pieces by their Opus flag into one of two pointers. If several share
        // a kind, the last one stays.
        for (const Piece* piece : GameBoard::Instance->GetPieces(Player::Instance.Get()))
            (piece->Parameters->Opus ? opus : mirror) = piece;
        ASSERT_NE(mirror, nullptr);
        ASSERT_NE(opus, nullptr);
        EXPECT_EQ(mirror->templatePath, "Prefabs/Leviathan/LeviathanPiece");
        // The opus serves as the measure of the table's height, so the test needs no fixed number
        // for it.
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
                        // A goal of 0 is ruled out, since any score would be twice that. With a
                        // goal of 100, a score of 200 is just enough.
                        twice = a.ScoreToAttain > 0 && a.ScoreGained >= 2 * a.ScoreToAttain;
                    });
                    EventManager::GoldChanged.Subscribe(engine::ListenerKey(&goldThisFrame),
                                                        [&](PointArgs& a) { goldThisFrame.push_back(a.AmountDelta); });
                    // Frame by frame, so the gold raised in the frame of the round's end can be told apart from
                    // the round-end screen's later payments.
                    for (int frame = 0; frame < 40'000 && !ended; ++frame) {
                        // Emptied before each frame, not after. When the round ends, the loop
                        // stops before the next clearing, so the list still holds that frame's
                        // gold.
                        goldThisFrame.clear();
                        driver.RunFrames(1);
                    }
                    ASSERT_TRUE(ended);
                    ASSERT_TRUE(twice) << "the pacts' Souls carry the first round far past its goal";
                    // Looks for one payment of exactly 10 among the frame's changes, whatever
                    // their order. An exact comparison works because a float holds 10 without
                    // rounding.
                    EXPECT_NE(std::find(goldThisFrame.begin(), goldThisFrame.end(), 10.0f), goldThisFrame.end())
                        << "Codex Gigas's gold comes with the round's end";
                });
}

// Concentrated Phlogiston's quick burns bring the second flare of a shot that Ultimate Sacrifice waits for.
TEST(RunSceneLaterPactsTest, FourIgnitionPactsActThroughAWholeRunThatPlaysTheSameForItsSeed) {
    // Holds what the two runs must agree on, together with whether the run reached its end.
    struct Outcome {
        std::map<std::string, int> triggers;  // by pact name
        std::vector<std::int64_t> scores;     // by round
        int sacrifices = 0;
        bool ended = false;
    };
    auto play = [] {
        // Declared outside the helper's callback so that it outlives the engine, because the
        // handlers on the pacts refer to it and stay subscribed.
        Outcome out;
        // Settings of its own, so what the first run stores (guides seen, enemies met) leaves the second alone.
        TempFolder settingsFolder;
        // PlayHolding does not open settings itself, so they are opened around it and closed
        // before the folder goes away.
        engine::Settings::Open(settingsFolder.Path());
        const std::vector<std::pair<std::string, int>> pacts = {
            {"ArsonistPact", 4}, {"ConcentratedPhlogistonPact", 4}, {"WindyMoorPact", 4}, {"UltimateSacrificePact", 4}};
        PlayHolding(pacts, [&](engine::HeadlessDriver& driver) {
            const engine::ListenerKey key(&out);
            // Hooks each pact as it is added, so pacts picked up during the run are counted along
            // with the starting ones.
            EventManager::PactAdded.Subscribe(key, [&](Pact& pact) {
                // The pact's address is the second half of the key, which gives every pact a key
                // of its own under the same owner.
                const engine::ListenerKey perPact(&out, reinterpret_cast<std::uintptr_t>(&pact));
                pact.OnTriggered.Subscribe(perPact, [&out, &pact] { ++out.triggers[pact.PactName]; });
            });
            EventManager::RoundEnded.Subscribe(key, [&](RoundEndedArgs& a) { out.scores.push_back(a.ScoreGained); });
            // Pieces leave the board in other ways too, so only eliminations marked as a sacrifice
            // are counted.
            EventManager::PieceEliminated.Subscribe(key, [&](PieceEliminatedArgs& a) {
                out.sacrifices += a.Method == PieceEliminationMethod::SACRIFICE ? 1 : 0;
            });
            // The result is false if the frame limit is reached before the game asks to quit.
            out.ended = driver.RunUntil([] { return engine::Application::QuitRequested(); }, 400'000);
            EventManager::PactAdded.Unsubscribe(key);
            EventManager::RoundEnded.Unsubscribe(key);
            EventManager::PieceEliminated.Unsubscribe(key);
        });
        engine::Settings::Close();
        return out;
    };
    const Outcome first = play();
    ASSERT_TRUE(first.ended) << "the run comes to its end";
    // These are display names, as the handler counts by PactName, not the identifiers given above.
    // A pact that did not act has no entry, and the count check keeps at from throwing.
    for (const char* name : {"Arsonist", "Concentrated Phlogiston", "Windy Moor", "Ultimate Sacrifice"})
        EXPECT_GT(first.triggers.count(name) ? first.triggers.at(name) : 0, 0) << name << " acted in the run";
    EXPECT_GT(first.sacrifices, 0) << "a second flare took its piece off the board";
    const Outcome second = play();
    // Comparing the lists checks the number of rounds and their order as well as each score.
    EXPECT_EQ(second.scores, first.scores);
    EXPECT_EQ(second.triggers, first.triggers);
    EXPECT_EQ(second.sacrifices, first.sacrifices);
}
