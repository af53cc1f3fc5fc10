/*
 * Checks WallEnemy, ChallengeEnemy and BaseEnemy, and the tutorial lines that go with the last
 * two. Each enemy is made, initialised and taken through Appear and Disappear as routines run to
 * their end, with turn events raised in between where a test needs them. The challenge behaviour
 * pool and the portraits live in the shared resources object, and whether a tutorial plays depends
 * on keys in Settings, so a test sets these before it makes the enemy that reads them.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/services/Settings.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/ChallengeEnemy.h"
#include "game/enemies/InvertedBurstBehavior.h"
#include "game/enemies/SpinningWallsBehavior.h"
#include "game/enemies/TutorialGuide.h"
#include "game/enemies/WallEnemy.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/TutorialScreen.h"
#include "tests/game/enemies/EnemyFixture.h"

class PlainEnemyTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        auto* canvas = scene().CreateObject("Canvas");
        pointers = scene().CreateObject("Tutorial", &canvas->transform())->AddComponent<TutorialScreen>();
        // The loop goes over the addresses of the screen's pointer fields, so the assignment below
        // fills the fields themselves. They start inactive, which lets a later check tell that a
        // tutorial has hidden them again.
        for (auto* pointer : {&pointers->Score, &pointers->Souls, &pointers->Albedo, &pointers->Rubedo,
                              &pointers->ChallengeIcon}) {
            *pointer = scene().CreateObject("Pointer", &pointers->transform());
            (*pointer)->SetActive(false);
        }
        ui = canvas->AddComponent<GameUI>();
        driver_->RunFrames(1);
    }
    // Only this behaviour in the pool.
    template <class T>
    void PoolOf() {
        // Replaces the whole pool with a single factory, so a draw from it can give no other
        // behaviour. A new instance is made at each call.
        resources->ChallengeBehaviors = {[] { return std::unique_ptr<EnemyBehavior>(std::make_unique<T>()); }};
    }
    // True only while the wall handle is live and the wall hangs directly under the match board.
    bool WallOnBoard(const Enemy& e) const { return e.wall && e.wall->transform().Parent() == &board->transform(); }

    TutorialScreen* pointers = nullptr;
    GameUI* ui = nullptr;
};

TEST_F(PlainEnemyTest, TheWallEnemysWallGoesUpAtTheFirstPlayerTurnAndItGrowsInAndShrinksOut) {
    auto* enemy = MakeEnemy<WallEnemy>();
    enemy->Init();
    ASSERT_TRUE(RunToEnd(enemy->Appear()));
    EXPECT_FALSE(enemy->wall) << "no wall before the first player turn";
    EXPECT_NEAR(enemy->transform().LocalScale().x, 0.9f, 1e-5f) << "the grow-in stops at nine tenths";
    TurnArgs first = PlayerTurn(1);
    EventManager::TurnStarted.Raise(first);
    ASSERT_TRUE(WallOnBoard(*enemy)) << "a random wall under the match board";
    // Kept as a plain address just for the comparison after the second turn: the same object means
    // no second wall was put up.
    const engine::GameObject* placed = enemy->wall.Get();
    TurnArgs second = PlayerTurn(2);
    EventManager::TurnStarted.Raise(second);
    EXPECT_EQ(enemy->wall.Get(), placed) << "one wall a round";
    ASSERT_TRUE(RunToEnd(enemy->Disappear(true)));
    EXPECT_NEAR(enemy->transform().LocalScale().x, 0.1f, 1e-5f) << "the shrink-out leaves a tenth";
    EXPECT_FALSE(enemy->wall);
    EXPECT_EQ(enemy->ListenerCount(), 0u) << "Disappear takes its listener off";
}

TEST_F(PlainEnemyTest, AChallengeEnemyWhoseBehaviourPlacesWallsGetsNoRandomWall) {
    struct Case {
        const char* name;
        // A pointer to member function lets a table row pick which instantiation of PoolOf to run.
        void (PlainEnemyTest::*pool)();
        bool randomWall;
    };
    const Case cases[] = {{"spinning walls", &PlainEnemyTest::PoolOf<SpinningWallsBehavior>, false},
                          {"inverted burst", &PlainEnemyTest::PoolOf<InvertedBurstBehavior>, true}};
    // With the key stored the enemy starts without its tutorial, so Appear plays none here.
    engine::Settings::SetInt(ChallengeEnemy::TutorialKey, 1);
    for (const Case& c : cases) {
        (this->*c.pool)();
        auto* enemy = MakeEnemy<ChallengeEnemy>();
        // The handle empties once the object is really gone, which happens in the frame after
        // Destroy, so it can be tested where the raw pointer no longer may be used.
        const engine::Handle<Enemy> alive(enemy);
        enemy->Init();
        ASSERT_EQ(enemy->enemyBehaviors.size(), 1u);
        EXPECT_EQ(enemy->GetEnemyDescription(1), enemy->enemyBehaviors[0]->BehaviorDescription) << c.name;
        ASSERT_TRUE(RunToEnd(enemy->Appear()));
        EXPECT_EQ(WallOnBoard(*enemy), c.randomWall) << c.name;
        ASSERT_TRUE(RunToEnd(enemy->Disappear(false)));
        enemy->Destroy();
        driver_->RunFrames(1);
        EXPECT_FALSE(alive);
    }
    // From here there is nothing to draw, so Init has to cope with an empty pool and the
    // description falls back to the fixed text.
    resources->ChallengeBehaviors.clear();
    auto* bare = MakeEnemy<ChallengeEnemy>();
    bare->Init();
    EXPECT_TRUE(bare->enemyBehaviors.empty()) << "an empty pool leaves the enemy plain (logged)";
    EXPECT_EQ(bare->GetEnemyDescription(1), ChallengeEnemy::FallbackDescription);
    bare->Destroy();
}

TEST_F(PlainEnemyTest, TheGuidesScriptsAreAuthoredWithItsPortraitsAndClickedAway) {
    resources->TutorialImpDefault = "Portraits/Resting";
    resources->TutorialImpTalking = "Portraits/Talking";
    struct Case {
        const char* script;
        std::size_t lines;
        bool firstAtRest;
    };
    const Case cases[] = {{BaseEnemy::IntroScript, 5, true},
                          {BaseEnemy::FirstShotScript, 3, false},
                          {BaseEnemy::OutroScript, 3, false},
                          {ChallengeEnemy::TutorialScript, 7, false}};
    for (const Case& c : cases) {
        const std::vector<EnemyMessage> lines = TutorialGuide::Lines(c.script, c.firstAtRest);
        ASSERT_EQ(lines.size(), c.lines) << c.script;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].ExpireTime, 9999.0f);
            EXPECT_EQ(lines[i].Sprite, (c.firstAtRest && i == 0) ? "Portraits/Resting" : "Portraits/Talking");
        }
    }
}

// Relies on neither tutorial key being stored at the start. The order matters: the first BaseEnemy
// must finish Disappear, which writes the key, before the second one is initialised and reads it.
TEST_F(PlainEnemyTest, TheTutorialsPlayOncePerProfile) {
    // The first BaseEnemy of a new profile teaches; its hint comes at the second player turn of each round.
    auto* first = MakeEnemy<BaseEnemy>();
    first->Init();
    EXPECT_TRUE(first->tutorial);
    ASSERT_TRUE(RunToEnd(first->Appear()));
    TurnArgs turn = PlayerTurn(2);
    EventManager::TurnStarted.Raise(turn);
    // The hint runs over frames, so the lock count and the pointer are read after it has had time
    // to finish.
    driver_->RunFrames(2);
    EXPECT_EQ(ui->LockInstances, 0) << "the hint gives the input lock back";
    EXPECT_FALSE(pointers->Score->ActiveSelf());
    EXPECT_FALSE(engine::Settings::HasKey(BaseEnemy::TutorialKey)) << "stored only after the outro";
    ASSERT_TRUE(RunToEnd(first->Disappear(false))) << "a first encounter lost ends the tutorial too";
    EXPECT_EQ(engine::Settings::GetInt(BaseEnemy::TutorialKey), 1);
    first->Destroy();
    auto* second = MakeEnemy<BaseEnemy>();
    second->Init();
    EXPECT_FALSE(second->tutorial) << "the next BaseEnemy says nothing";
    second->Destroy();

    // The challenge tutorial shows the counters' pointers while it plays and hides them after.
    PoolOf<InvertedBurstBehavior>();
    auto* challenge = MakeEnemy<ChallengeEnemy>();
    challenge->Init();
    EXPECT_TRUE(challenge->tutorial);
    ASSERT_TRUE(RunToEnd(challenge->Appear()));
    // Unlike the BaseEnemy key, which waits for Disappear, this one is already stored when Appear
    // ends.
    EXPECT_EQ(engine::Settings::GetInt(ChallengeEnemy::TutorialKey), 1);
    EXPECT_FALSE(pointers->Souls->ActiveSelf());
    challenge->Destroy();
    auto* again = MakeEnemy<ChallengeEnemy>();
    again->Init();
    EXPECT_FALSE(again->tutorial);
    again->Destroy();
}

