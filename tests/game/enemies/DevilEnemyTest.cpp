/*
 * Takes the devil encounter through its three phases and checks what each one puts on the board
 * and when it goes: a wall, a summoning circle that shrinks and limits random positions, then
 * another wall with pieces worth one Soul. The tests run the phase routines and Update directly or
 * raise turn and piece events, then read the enemy's fields. Winning is checked through stored
 * settings, which outlive a test, so their keys are deleted around it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/services/Settings.h"
#include "game/core/GameResources.h"
#include "game/enemies/DevilEnemy.h"
#include "game/progression/DailyRunMode.h"
#include "game/progression/StatsManager.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

class DevilEnemyTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        devil = MakeEnemy<DevilEnemy>();
        // The template paths are filled in before Init, so they are in place for Init and for the
        // phases that follow.
        devil->authored = {{"phase1Wall", "Prefabs/BoardWalls/Pillars"},
                           {"phase2Circle", "Prefabs/BoardObjects/SummonCircle"},
                           {"devilWall", "Prefabs/BoardWalls/Crescent"}};
        devil->Init();
    }

    // Ending such a turn is what takes away the wall in phase 1 and the circle in phase 2.
    static TurnArgs LastPlayerTurn(int count) {
        TurnArgs args = PlayerTurn(count);
        args.LastTurn = true;
        return args;
    }

    DevilEnemy* devil = nullptr;
};

TEST_F(DevilEnemyTest, ThreePhasesWallThenShrinkingCircleThenOneSoulAPiece) {
    ASSERT_TRUE(RunToEnd(devil->Appear()));
    ASSERT_TRUE(devil->wall) << "phase 1 fights behind its fixed wall";
    TurnArgs last = LastPlayerTurn(3);
    EventManager::TurnEnded.Raise(last);
    EXPECT_FALSE(devil->wall) << "the wall goes at the end of the last player turn";

    ASSERT_TRUE(RunToEnd(devil->IncreasePhase()));
    ASSERT_EQ(devil->CurrentPhase(), 2);
    ASSERT_TRUE(devil->summonCircle);
    ASSERT_TRUE(devil->circleComp);
    EXPECT_FLOAT_EQ(devil->radius, 100.0f);

    // The circle shrinks only while pieces move in a turn: 18 percent of the board per second. The board settles
    // its state every frame, so each step is set up as a moving board.
    auto step = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            board->BoardState = BoardState::PIECES_MOVING;
            // Called directly, without a driver frame in between, so the state set just above
            // still holds when it runs.
            devil->Update();
        }
    };
    game->TurnActive = false;
    step(30);
    EXPECT_FLOAT_EQ(devil->radius, 100.0f) << "no turn in progress";
    game->TurnActive = true;
    step(60);
    const float seconds = 60.0f * engine::Time::DeltaTime();
    // With a zero time step the expected radius would still be 100 and the next check would pass
    // without any shrinking.
    ASSERT_GT(seconds, 0.0f);
    // With steps of 1/60 second, 60 updates make one second, and the radius falls from 100 to 82.
    EXPECT_NEAR(devil->radius, 100.0f - DevilEnemy::ShrinkPerSecond * seconds, 1e-3f);
    board->BoardState = BoardState::PIECES_STATIONARY;
    const float moved = devil->radius;
    devil->Update();
    EXPECT_FLOAT_EQ(devil->radius, moved) << "a settled board keeps the circle";
    // The visible circle follows the number: a radius of 82 gives a scale of 0.82.
    EXPECT_NEAR(devil->summonCircle->transform().LocalScale().x, devil->radius / 100.0f, 1e-4f);
    game->TurnActive = false;

    // The next player turn resets it before the restock's pieces are placed.
    TurnArgs start = PlayerTurn(1);
    EventManager::TurnStarted.Raise(start);
    EXPECT_FLOAT_EQ(devil->radius, 100.0f);
    driver_->RunFrames(3);
    devil->SetCircleRadius(-5.0f);
    EXPECT_FLOAT_EQ(devil->radius, 0.0f) << "clamped";
    EventManager::TurnEnded.Raise(last);
    EXPECT_FALSE(devil->summonCircle) << "the circle goes at the end of the last player turn";

    ASSERT_TRUE(RunToEnd(devil->IncreasePhase()));
    ASSERT_EQ(devil->CurrentPhase(), 3);
    EXPECT_TRUE(devil->wall) << "the soul-phase wall";
    EXPECT_TRUE(devil->InSoulPhase());
    // The listener changes the count in the event's own arguments, so whoever raised the event
    // reads the new value: 20 goes in and 1 comes out.
    PieceEliminatedArgs eliminated;
    eliminated.SoulCount = 20.0f;
    EventManager::PieceEliminated.Raise(eliminated);
    EXPECT_FLOAT_EQ(eliminated.SoulCount, 1.0f) << "every piece is worth one Soul, Ordained or not";

    devil->Destroy();
    EXPECT_EQ(devil->ListenerCount(), 0u) << "dropped at once, before the object itself goes";
    driver_->RunFrames(2);
}

TEST_F(DevilEnemyTest, TheCircleConfinesRandomPositionsToItsRadius) {
    // The piece radius is taken off so that a piece placed at the limit still lies inside the
    // third circle.
    const float fullRange = board->ThirdCircleRadius - board->PieceRadius;
    struct Case {
        int phase;
        float radius;
        float factor;  // of the usual range
    };
    // In phase 2 the range is scaled by radius / 100, so 50 halves it. Phases 1 and 3 keep the
    // full range even with a radius of 30.
    const Case cases[] = {{2, 100.0f, 1.0f}, {2, 50.0f, 0.5f}, {2, 0.0f, 0.0f}, {1, 30.0f, 1.0f}, {3, 30.0f, 1.0f}};
    for (const Case& c : cases) {
        // The phase is set directly, so no circle object is summoned; the limit depends on the
        // phase and radius alone.
        devil->currentPhase = c.phase;
        devil->SetCircleRadius(c.radius);
        PreRandomPositionGeneratedArgs args;
        args.Range = fullRange;
        EventManager::PreRandomPositionGenerated.Raise(args);
        EXPECT_NEAR(args.Range, fullRange * c.factor, 1e-5f) << "phase " << c.phase << " radius " << c.radius;
    }
    devil->currentPhase = 2;
    devil->SetCircleRadius(25.0f);
    // Positions are random, so many are drawn, and each must lie within a quarter of the full
    // range.
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 spot = resources->GetRandomBoardPosition(0.01f, true);
        EXPECT_LE(std::hypot(spot.x, spot.z), 0.25f * fullRange + 1e-4f);
    }
    devil->SetCircleRadius(0.0f);
    EXPECT_EQ(resources->GetRandomBoardPosition(0.01f, true), glm::vec3(0.0f)) << "only the very centre is left";
    devil->Destroy();
}

TEST_F(DevilEnemyTest, BeatingItStoresTheStatusAndMarksTheDailyRunOnce) {
    auto* stats = scene().CreateObject("Stats")->AddComponent<StatsManager>();
    stats->DailyRunNumber = 4242;
    const std::string key = DevilEnemy::DailyRunKey(4242);
    EXPECT_EQ(key, "DailyRun-4242");
    // Values left from an earlier run would hide whether RecordWin wrote anything, so both keys
    // are removed first.
    engine::Settings::DeleteKey(key);
    engine::Settings::DeleteKey(std::string(StatsManager::StatPrefix) + DevilEnemy::WonStat);

    DevilEnemy::RecordWin("Campaign");
    EXPECT_EQ(stats->GetSteamStat(DevilEnemy::WonStat), 1.0f);
    EXPECT_FALSE(engine::Settings::HasKey(key)) << "only the daily run marks its day";
    DevilEnemy::RecordWin(DailyRunMode::GamemodeIdentifier);
    EXPECT_EQ(engine::Settings::GetInt(key), 1);
    // The 7 is a marker: a second write would put 1 back in its place.
    engine::Settings::SetInt(key, 7);
    DevilEnemy::RecordWin(DailyRunMode::GamemodeIdentifier);
    EXPECT_EQ(engine::Settings::GetInt(key), 7) << "a second win on the same day writes nothing";

    // The lost encounter records nothing.
    engine::Settings::DeleteKey(std::string(StatsManager::StatPrefix) + DevilEnemy::WonStat);
    ASSERT_TRUE(RunToEnd(devil->Disappear(false)));
    EXPECT_EQ(stats->GetSteamStat(DevilEnemy::WonStat), 0.0f);
    ASSERT_TRUE(RunToEnd(devil->Disappear(true)));
    EXPECT_EQ(stats->GetSteamStat(DevilEnemy::WonStat), 1.0f);
    engine::Settings::DeleteKey(key);
    devil->Destroy();
}

TEST_F(DevilEnemyTest, TheDescriptionNamesTheLatestDraw) {
    resources->DevilNames = {"Alpha", "Beta", "Gamma"};
    // GetEnemyName draws a name and the description uses the latest one, so the name has to be
    // asked for first. Repeating it shows that the description follows each new draw and does not
    // keep the first.
    for (int i = 0; i < 6; ++i) {
        const std::string name = devil->GetEnemyName();
        EXPECT_EQ(devil->GetEnemyDescription(1), name + " gives you a terrible feeling inside.");
        EXPECT_EQ(devil->GetEnemyDescription(3), name + " has nothing left but their soul to give.");
    }
    devil->Destroy();
}

}  // namespace
