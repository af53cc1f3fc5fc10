/*
 * Tests the GameResources component: the settings it holds once awake, its chance rolls, its
 * helpers for directions and ids, and its choice of a wall template. The fixture makes one
 * component in a fresh scene and seeds the random generator. Chance rolls go through the
 * PercentageChance event, so the tests steer them by subscribing listeners, which TearDown removes
 * again.
 */
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "game/core/EventManager.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/core/GameResources.h"
#include "tests/engine/core/CoreFixture.h"


class GameResourcesTest : public CoreFixture {
protected:
    // The scene must exist before the component is made. The fixed seed makes the random tests
    // give the same draws on each run, so their tolerances do not fail now and then.
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Random::SetInstance(nullptr);
        engine::Random::SetSeed(12345);
        resources = scene().CreateObject("Resources")->AddComponent<GameResources>();
    }
    void TearDown() override {
        EventManager::ClearListeners();
        engine::Random::SetInstance(nullptr);
        CoreFixture::TearDown();
    }
    GameResources* resources = nullptr;
};

TEST_F(GameResourcesTest, AuthoredValuesAreReadWhenItWakes) {
    EXPECT_EQ(GameResources::Instance.Get(), resources);
    int piece = engine::Layers::NameToLayer("Piece");
    int wall = engine::Layers::NameToLayer("Wall");
    // These stop the test on a missing layer, because the numbers are used as shift counts below
    // and a negative shift is undefined.
    ASSERT_GE(piece, 0);
    ASSERT_GE(wall, 0);
    EXPECT_EQ(resources->WallLayer, wall);
    EXPECT_NE(resources->PieceLayer, piece);  // or flares would never spread to ordinary pieces
    EXPECT_TRUE(resources->SpawnCheckLayerMask & (1u << piece));
    EXPECT_TRUE(resources->SpawnCheckLayerMask & (1u << wall));
    // The speed cap is open at the shot and closes by 20 s.
    EXPECT_GT(resources->DevilsMist.Evaluate(0.0f), 5.0f);
    EXPECT_FLOAT_EQ(resources->DevilsMist.Evaluate(1.0f), 0.0f);
    // A factory for each challenge behaviour whose class exists, and none that would make nothing.
    std::size_t classes = 0;
    // The expected number is counted from the registry instead of written down, so a newly
    // registered behaviour class needs no change here.
    for (const char* name : GameResources::ChallengeBehaviorNames)
        classes += engine::ClassRegistry<EnemyBehavior>::Has(name) ? 1 : 0;
    EXPECT_EQ(resources->ChallengeBehaviors.size(), classes);
    for (auto& factory : resources->ChallengeBehaviors) EXPECT_NE(factory(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), resources->TimeScale);
    EXPECT_EQ(resources->LayerNames.size(), 8u);

    // Both values are moved away from their defaults first, so the checks show that Reset restores
    // them and not merely that they were never touched.
    resources->PieceCap = 3;
    resources->SpawnRandomWalls = false;
    resources->Reset();
    EXPECT_EQ(resources->PieceCap, 150);
    EXPECT_TRUE(resources->SpawnRandomWalls);
}

// The definitions are held as a sequence of pairs; a sorted map would lose the written order that
// the keywords must match index by index.
TEST_F(GameResourcesTest, KeywordDefinitionsKeepTheirAuthoredOrder) {
    const auto& defs = resources->DescriptionDefinitions;
    ASSERT_GE(defs.size(), 10u);
    // As written: the counters first, not the alphabet's Albedo, Bolt, Burst...
    EXPECT_EQ(defs[0].first, "Souls");
    EXPECT_EQ(defs[1].first, "Albedo");
    EXPECT_EQ(defs[2].first, "Rubedo");
    for (const auto& [word, text] : defs) EXPECT_FALSE(text.empty()) << word;
    const auto& keywords = resources->DescriptionKeywords;
    ASSERT_EQ(keywords.size(), defs.size()) << "every keyword of the table has its definition";
    for (std::size_t i = 0; i < defs.size(); ++i) EXPECT_EQ(keywords[i].Keyword, defs[i].first) << "in one order";
}

// Loaded dice move a chance of 0.5 to 0.75 for a positive roll (1 - 0.5 × 0.5) and to 0.25 for a
// negative one (0.5 × 0.5). The ends do not move: 1 stays certain and a chance below 0 never
// passes.
TEST_F(GameResourcesTest, LoadedDiceHelpPositiveAndHinderNegativeRolls) {
    bool loaded = false;
    int key = 0;
    // The listener reads loaded by reference, so one subscription serves all the cases and the
    // loop only switches the flag.
    EventManager::PercentageChance.Subscribe(engine::ListenerKey(&key), [&](PercentageChanceArgs& a) {
        a.DiceLoaded = loaded;
    });
    struct Case {
        const char* name;
        bool loaded;
        ChanceType type;
        float chance;
        double want;
    };
    const Case cases[] = {
        {"plain", false, ChanceType::POSITIVE, 0.5f, 0.5},
        {"loaded positive", true, ChanceType::POSITIVE, 0.5f, 0.75},
        {"loaded negative", true, ChanceType::NEGATIVE, 0.5f, 0.25},
        {"certain", true, ChanceType::NEGATIVE, 1.0f, 1.0},
        {"impossible", true, ChanceType::POSITIVE, -0.1f, 0.0},
    };
    for (const Case& c : cases) {
        loaded = c.loaded;
        int passes = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) passes += resources->PercentageChance(c.type, c.chance);
        // With 20,000 rolls the standard error is at most about 0.0035, so 0.015 leaves room of
        // more than four of them and still tells 0.5 from 0.75.
        EXPECT_NEAR(double(passes) / n, c.want, 0.015) << c.name;
    }
}

// The listener first sees the chance as passed in, then raises it from 0 to 1; the roll passes
// only if it uses the value read back from the arguments.
TEST_F(GameResourcesTest, ListenersMayChangeTheChance) {
    int key = 0;
    EventManager::PercentageChance.Subscribe(engine::ListenerKey(&key), [](PercentageChanceArgs& a) {
        EXPECT_FLOAT_EQ(a.Chance, 0.0f);
        a.Chance = 1.0f;
    });
    EXPECT_TRUE(resources->PercentageChance(ChanceType::POSITIVE, 0.0f));
}

TEST_F(GameResourcesTest, DirectionsAndLayouts) {
    for (int i = 0; i < 200; ++i) {
        glm::vec3 d = GameResources::GetRandomBoardDirection();
        EXPECT_EQ(d.y, 0.0f);
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
    }
    // With a spread of 0 the direction is exact: from (2, 0, 0) the centre lies along -x, and the
    // length is brought to 1.
    glm::vec3 towards = GameResources::GetRandomBoardDirectionTowardsCenter(glm::vec3(2, 0, 0), 0.0f);
    EXPECT_NEAR(towards.x, -1.0f, 1e-6f);
    glm::vec3 turned = GameResources::GetRandomBoardDirectionTowardsCenter(glm::vec3(0, 0, -1), 90.0f);
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);  // from +z, a quarter turn clockwise seen from above points +x
    // At the centre itself there is no direction to take, so the result is the zero vector, and
    // callers can't count on unit length there.
    EXPECT_EQ(GameResources::GetRandomBoardDirectionTowardsCenter(glm::vec3(0), 30.0f), glm::vec3(0));

    // The angle is in radians and runs from +x towards +z, so radius 2 at a quarter turn gives (0,
    // 0, 2).
    glm::vec3 p = GameResources::PolarToRectangular(2.0f, float(M_PI) / 2.0f);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_NEAR(p.z, 2.0f, 1e-6f);
}

// The range is half open: 111111111 can come up, 999999999 can't.
TEST_F(GameResourcesTest, RandomIdsStayInTheirRange) {
    for (int i = 0; i < 100000; ++i) {
        int id = GameResources::GetRandomID();
        ASSERT_GE(id, 111111111);
        ASSERT_LT(id, 999999999);
    }
}

TEST_F(GameResourcesTest, WallTemplatesComeFromTheirFolderUnlessRandomWallsAreOff) {
    engine::Log::SetEcho(false);
    // The folder is emptied first, so the fallback can be seen and the single template registered
    // afterwards is the only possible pick.
    for (const std::string& path : engine::Templates::LoadAll("Prefabs/BoardWalls")) engine::Templates::Unregister(path);
    EXPECT_EQ(resources->GetRandomWallPrefab(), resources->clearWall);  // none authored: the clear wall
    // The factory may return null because just the path is compared; no wall is made from it here.
    engine::Templates::Register("Prefabs/BoardWalls/Test", [](engine::Transform*) { return nullptr; });
    EXPECT_EQ(resources->GetRandomWallPrefab(), "Prefabs/BoardWalls/Test");
    // The template is still registered, so the clear wall now comes from the switch and not from
    // an empty folder.
    resources->SpawnRandomWalls = false;
    EXPECT_EQ(resources->GetRandomWallPrefab(), resources->clearWall);
    engine::Templates::Unregister("Prefabs/BoardWalls/Test");
    engine::Log::SetEcho(true);
}
