#include <memory>
#include <string>
#include <vector>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/ChallengeEnemy.h"
#include "game/enemies/DevilEnemy.h"
#include "game/enemies/EnvyEnemy.h"
#include "game/enemies/TheFulfilledEnemy.h"
#include "game/enemies/WallEnemy.h"

namespace {

struct LoggingBehavior : EnemyBehavior {
    LoggingBehavior(std::string name, std::vector<std::string>& log) : EnemyBehavior(name, "", false), log(log) {}
    engine::Routine Appear() override { return Step(Name + " appear", &log); }
    engine::Routine Disappear() override { return Step(Name + " disappear", &log); }
    void Destroy() override { log.push_back(Name + " destroy"); }
    static engine::Routine Step(std::string what, std::vector<std::string>* log) {
        co_await engine::NextFrame();
        log->push_back(what);
    }
    std::vector<std::string>& log;
};

struct EnemyRunner : engine::Component {
    engine::Routine Run(Enemy* enemy, std::vector<std::string>* log) {
        co_await enemy->Appear();
        log->push_back("appeared");
        co_await enemy->IncreasePhase();
        co_await enemy->Disappear(true);
        log->push_back("disappeared");
    }
};

}  // namespace

class EnemyTest : public CoreFixture {};

TEST_F(EnemyTest, NamesBossFlagsAndTypeTests) {
    struct Case {
        std::unique_ptr<Enemy> enemy;
        const char* name;
        bool boss;
    };
    Case cases[] = {
        {std::make_unique<BaseEnemy>(), "Base Enemy", false},
        {std::make_unique<WallEnemy>(), "Wall Enemy", false},
        {std::make_unique<ChallengeEnemy>(), "Challenge Enemy", false},
        {std::make_unique<DevilEnemy>(), "", true},
    };
    for (auto& c : cases) {
        // Names are readable on an enemy that was never placed.
        EXPECT_EQ(c.enemy->GetEnemyName(), c.name);
        c.enemy->Init();
        EXPECT_EQ(c.enemy->IsBoss, c.boss) << c.name;
        EXPECT_EQ(c.enemy->currentPhase, 1);
    }
    EXPECT_TRUE(Enemy::Is<DevilEnemy>(cases[3].enemy.get()));
    EXPECT_FALSE(Enemy::Is<DevilEnemy>(cases[0].enemy.get()));
    EXPECT_FALSE(Enemy::Is<EnvyEnemy>(nullptr));
    TheFulfilledEnemy fulfilled;
    EXPECT_TRUE(Enemy::Is<Enemy>(&fulfilled));
}

TEST_F(EnemyTest, AppearPhaseAndDisappearRunTheBehavioursInOrderAndInstanceGoesWithTheObject) {
    std::vector<std::string> log;
    auto* object = scene().CreateObject("Enemy");
    auto* enemy = object->AddComponent<BaseEnemy>();
    enemy->behaviors.push_back(std::make_unique<LoggingBehavior>("a", log));
    enemy->behaviors.push_back(std::make_unique<LoggingBehavior>("b", log));
    Enemy::Instance = nullptr;
    auto* runner = scene().CreateObject("Runner")->AddComponent<EnemyRunner>();
    auto routine = runner->StartRoutine(runner->Run(enemy, &log));
    EXPECT_EQ(Enemy::Instance, enemy) << "Appear sets the instance at once";
    ASSERT_TRUE(driver_->RunUntil([&] { return !routine.IsRunning(); }, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"a appear", "b appear", "appeared", "a disappear", "b disappear",
                                             "a destroy", "b destroy", "disappeared"}));
    EXPECT_EQ(enemy->currentPhase, 2);
    enemy->Destroy();
    EXPECT_FALSE(Enemy::Instance) << "a destroyed enemy reads as none";
}
