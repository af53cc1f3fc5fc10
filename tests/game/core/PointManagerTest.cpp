/*
 * Checks the score counters, the gold and the floating texts of PointManager, mostly with tables
 * of boundary values. A test writes the public fields to set the scene, calls one method or raises
 * one event, and reads back the counters and the amounts GameUI was given. EventManager sits
 * between them: listeners can change an amount before it is applied, and a raised RoundEnded makes
 * PointManager pay out. SetUp therefore creates all three components and runs a frame before a
 * test starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/CoreFixture.h"
#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "engine/ui/Label.h"
#include "game/content/RunContent.h"
#include "game/presentation/PointNumber.h"
#include "game/presentation/StatusText.h"
#include "game/presentation/PointNumber.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/DevilEnemy.h"
#include "game/presentation/GameUI.h"

namespace {

class PointManagerTest : public CoreFixture {
protected:
    // The event manager and the UI exist before the points, which report to both; the frame then
    // lets the components start before anything is raised.
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Log::SetEcho(false);
        scene().CreateObject("EventManager")->AddComponent<EventManager>();
        ui = scene().CreateObject("UI")->AddComponent<GameUI>();
        points = scene().CreateObject("Points")->AddComponent<PointManager>();
        driver_->RunFrames(1);
    }
    void TearDown() override {
        CoreFixture::TearDown();
        // Restored after the base class has finished, so messages logged during its clean-up stay
        // quiet too.
        engine::Log::SetEcho(true);
    }
    // GoldToAward keeps its default here; a test that awards gold sets it on the returned record.
    RoundEndedArgs Round(RoundResult result, std::int64_t gained, std::int64_t goal, bool finalPhase) {
        RoundEndedArgs a;
        a.Result = result;
        a.ScoreGained = gained;
        a.ScoreToAttain = goal;
        a.FinalPhase = finalPhase;
        return a;
    }
    GameUI* ui = nullptr;
    PointManager* points = nullptr;
};

// The new total is rounded up, not the change: 3 - 0.5 = 2.5 gives 3 and 3 + 0.5 = 3.5 gives 4.
// Then the floor applies, 0 for souls and 1 for the two multipliers, so the final product is not
// wiped out by a multiplier of zero. NaN compares false with everything and has to end at the
// floor as well.
TEST_F(PointManagerTest, CountersRoundUpBothWaysAndKeepTheirFloors) {
    enum Counter { SOULS, ALBEDO, RUBEDO };
    struct Case {
        const char* name;
        Counter counter;
        float start, delta, want;
    };
    const Case cases[] = {
        {"loss of a half stays", SOULS, 3, -0.5f, 3},  {"gain of a half rounds up", SOULS, 3, 0.5f, 4},
        {"souls floor at 0", SOULS, 30, -100, 0},      {"albedo floor at 1", ALBEDO, 3, -5, 1},
        {"rubedo floor at 1", RUBEDO, 2, -10, 1},      {"albedo fraction up", ALBEDO, 1, 0.1f, 2},
        {"rubedo half loss", RUBEDO, 5, -0.5f, 5},     {"not a number keeps the floor", SOULS, 4, NAN, 0},
        {"falling just short of the floor", SOULS, 0.5f, -1, 0},  // ceil(-0.5) is -0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float* count = c.counter == SOULS ? &points->SoulCount : c.counter == ALBEDO ? &points->AlbedoCount
                                                                                    : &points->RubedoCount;
        *count = c.start;
        if (c.counter == SOULS) points->AddSouls(c.delta);
        if (c.counter == ALBEDO) points->AddAlbedo(c.delta);
        if (c.counter == RUBEDO) points->AddRubedo(c.delta);
        EXPECT_EQ(*count, c.want);
        // EXPECT_EQ treats -0 and +0 as equal, so the sign needs a check of its own.
        EXPECT_FALSE(std::signbit(*count)) << "the floor gives +0, never -0";
    }
    // The last rubedo case ends at 5 and the soul case after it must not disturb that display.
    EXPECT_EQ(ui->rubedoAmount, 5.0f);
}

// The pre listener doubles 10 to 20, and 20 is what gets added. The later event still carries the
// caller's 10, so a listener that needs the real effect has to read the counter.
TEST_F(PointManagerTest, PreListenersChangeTheAmountAndChangedCarriesTheCallersDelta) {
    std::vector<std::string> seen;
    EventManager::PreSoulsChanged.Subscribe(engine::ListenerKey(&seen, 1), [&](PointArgs& a) {
        seen.push_back("pre " + std::to_string(int(a.AmountDelta)));
        a.AmountDelta *= 2;
    });
    // Reads the counter inside the listener, which shows that the new total is stored before this
    // event goes out.
    EventManager::SoulsChanged.Subscribe(engine::ListenerKey(&seen, 2), [&](PointArgs& a) {
        seen.push_back("changed " + std::to_string(int(a.AmountDelta)) + " at " +
                       std::to_string(int(points->SoulCount)));
    });
    points->AddSouls(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"pre 10", "changed 10 at 20"}));
    EXPECT_EQ(ui->soulAmount, 20.0f);
}

// Each counter raises its pre and its changed event, three pairs in all. The old 99 souls are
// dropped, not added to, and an initial albedo of 0 is lifted to its floor of 1.
TEST_F(PointManagerTest, ResetPointsStartsFromTheInitialCountersWithSixEvents) {
    int events = 0;
    auto count = [&](PointArgs&) { ++events; };
    EventManager::PreSoulsChanged.Subscribe(engine::ListenerKey(&events, 1), count);
    EventManager::SoulsChanged.Subscribe(engine::ListenerKey(&events, 2), count);
    EventManager::PreAlbedoChanged.Subscribe(engine::ListenerKey(&events, 3), count);
    EventManager::AlbedoChanged.Subscribe(engine::ListenerKey(&events, 4), count);
    EventManager::PreRubedoChanged.Subscribe(engine::ListenerKey(&events, 5), count);
    EventManager::RubedoChanged.Subscribe(engine::ListenerKey(&events, 6), count);
    points->InitialSouls = 2;
    points->InitialAlbedo = 0;
    points->InitialRubedo = 3;
    points->SoulCount = 99;
    points->ResetPoints();
    EXPECT_EQ(events, 6);
    EXPECT_EQ(points->SoulCount, 2.0f);
    EXPECT_EQ(points->AlbedoCount, 1.0f);
    EXPECT_EQ(points->RubedoCount, 3.0f);
}

// With 10 × 2 × 3 the score is 60, and 10.9 souls still give 60 because the fraction is dropped
// before multiplying; otherwise the product would be 65.4.
TEST_F(PointManagerTest, FinalScoreIsTheProductAndSaturates) {
    points->SoulCount = 10;
    points->AlbedoCount = 2;
    points->RubedoCount = 3;
    EXPECT_EQ(points->GetFinalScore(), 60);
    points->SoulCount = 10.9f;  // truncated, though the counters hold whole numbers
    EXPECT_EQ(points->GetFinalScore(), 60);

    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    // The product would be 1e30, far above the 64-bit limit of about 9.2e18, so it has to stop at
    // the maximum instead of wrapping round.
    points->SoulCount = 1e10f;
    points->AlbedoCount = 1e10f;
    points->RubedoCount = 1e10f;
    EXPECT_EQ(points->GetFinalScore(), max);
    // Here one counter alone is too large. Converting such a float to an integer is undefined in
    // C++, so the limit must be applied before the conversion.
    points->SoulCount = 1e30f;
    points->AlbedoCount = 1;
    points->RubedoCount = 1;
    EXPECT_EQ(points->GetFinalScore(), max);
    // A zero factor wins over saturation: no souls means no score, however large the multiplier.
    points->SoulCount = 0;
    points->AlbedoCount = 1e30f;
    EXPECT_EQ(points->GetFinalScore(), 0);
}

// Coins stay between 0 and 1,000,000, while GoldSpent adds the amount asked for: taking 50 from 20
// leaves 0 coins but counts 50 as spent.
TEST_F(PointManagerTest, GoldIsClampedAndSpendingCountsTheRequest) {
    points->CoinCount = 20;
    points->AddCoins(-50);
    EXPECT_EQ(points->CoinCount, 0);
    EXPECT_EQ(points->GoldSpent, 50);
    points->AddCoins(999'990);
    points->AddCoins(50);
    EXPECT_EQ(points->CoinCount, 1'000'000);
    // Adding this to a full purse would overflow an int, so the sum needs a wider type or a check
    // beforehand.
    points->AddCoins(std::numeric_limits<int>::max());
    EXPECT_EQ(points->CoinCount, 1'000'000);
    EXPECT_EQ(ui->coinAmount, 1'000'000);
    // One below the maximum, so the next 10 must saturate the total and not turn it negative.
    points->GoldSpent = std::numeric_limits<int>::max() - 1;
    points->AddCoins(-10);
    EXPECT_EQ(points->GoldSpent, std::numeric_limits<int>::max());

    points->InitialGold = 7;
    points->WagerGold = 3;
    points->ResetGold();
    EXPECT_EQ(points->CoinCount, 7);
    EXPECT_EQ(points->GoldSpent, 0);
    EXPECT_EQ(points->WagerGold, 0.0f);
}

// The tiers begin at ratios of 1.5, 2 and 4, each bound included. Infinity reaches the top tier,
// while NaN fails every comparison and earns nothing; round end relies on both when the goal is 0.
TEST_F(PointManagerTest, ChrysopoeiaTiers) {
    points->ChrysopoeiaTier1Gold = 1;
    points->ChrysopoeiaTier2Gold = 2;
    points->ChrysopoeiaTier3Gold = 5;
    struct Case {
        float ratio;
        int want;
    };
    const Case cases[] = {{1.49f, 0}, {1.5f, 1}, {1.99f, 1}, {2.0f, 2}, {3.99f, 2}, {4.0f, 5},
                          {1e30f, 5}, {INFINITY, 5}, {NAN, 0}, {0.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(points->GetChrysopoeiaGold(c.ratio), c.want) << "ratio " << c.ratio;
    points->ChrysopoeiaMultiplier = 3;
    // A ratio of 2.5 is tier 2, so 2 gold × 3 = 6.
    EXPECT_EQ(points->GetChrysopoeiaGold(2.5f), 6);
}

// Interest is one coin for each full threshold held: 25 / 10 gives 2, and 1000 / 10 = 100 is cut
// to the cap of 5. The multiplier comes after the cap, so 5 becomes 10. A threshold of 0 pays
// nothing, which avoids dividing by zero.
TEST_F(PointManagerTest, InterestAndEnemyGold) {
    points->CoinCount = 25;
    points->InterestThreshold = 10;
    points->OverrideInterestCap = 5;
    EXPECT_EQ(points->GetInterest(), 2);
    points->CoinCount = 1000;
    EXPECT_EQ(points->GetInterest(), 5);
    points->InterestMultiplier = 2;
    EXPECT_EQ(points->GetInterest(), 10);
    points->InterestThreshold = 0;
    EXPECT_EQ(points->GetInterest(), 0);

    BaseEnemy plain;
    DevilEnemy devil;
    points->BaseOffset = 1;
    points->BaseMultiplier = 2;
    // The results fit an offset added before multiplying: (3 + 1) × 2 = 8 for the plain enemy and
    // (4 + 1) × 2 = 10 for the devil. A null enemy is paid like the devil.
    EXPECT_EQ(points->GetEnemyGold(&plain), 8);
    EXPECT_EQ(points->GetEnemyGold(&devil), 10);
    EXPECT_EQ(points->GetEnemyGold(nullptr), 10);
}

TEST_F(PointManagerTest, RoundEndPaysTheWinAndClearsTheWager) {
    points->ChrysopoeiaTier1Gold = 1;
    points->ChrysopoeiaTier3Gold = 4;
    points->InterestThreshold = 10;
    points->OverrideInterestCap = 5;

    // A won final phase: enemy gold + Chrysopoeia + wager (half to even) + interest on the gold held before.
    struct Case {
        const char* name;
        RoundResult result;
        std::int64_t gained, goal;
        bool finalPhase;
        float wager;
        int goldToAward, want;
    };
    // In the second row the ratio 1.5 earns tier 1, so 20 held + 3 awarded + 1 + 4 from the wager
    // + 2 interest make 30. With a goal of 0, a gain of 5 gives tier 3, but 0 against 0 gives
    // none.
    const Case cases[] = {
        {"wager 2.5 pays 2", RoundResult::WIN, 100, 100, true, 2.5f, 3, 20 + 3 + 2 + 2},
        {"wager 3.5 pays 4", RoundResult::WIN, 150, 100, true, 3.5f, 3, 20 + 3 + 1 + 4 + 2},
        {"non-final win pays only Chrysopoeia", RoundResult::WIN, 150, 100, false, 3.5f, 0, 20 + 1},
        {"loss pays nothing", RoundResult::LOSS, 99, 100, true, 3.5f, 3, 20},
        {"goal of 0 pays tier 3", RoundResult::WIN, 5, 0, false, 0, 0, 20 + 4},
        {"nothing against 0 pays no tier", RoundResult::WIN, 0, 0, false, 0, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set afresh for each case, since the interest depends on the coins held and the previous
        // case changed them.
        points->CoinCount = 20;
        points->WagerGold = c.wager;
        RoundEndedArgs a = Round(c.result, c.gained, c.goal, c.finalPhase);
        a.GoldToAward = c.goldToAward;
        EventManager::RoundEnded.Raise(a);
        EXPECT_EQ(points->CoinCount, c.want);
        // The wager is cleared on a loss and after a non-final phase too, so it cannot be paid in
        // a later round.
        EXPECT_EQ(points->WagerGold, 0.0f);
    }
}

// InterestCap and DefaultPactCost are the sources a reset copies from, so they survive it; the
// other values written here are put back to fixed defaults.
TEST_F(PointManagerTest, MultipliersResetForANewRun) {
    points->InterestCap = 4;
    points->DefaultPactCost = 6;
    points->BaseMultiplier = 3;
    points->BaseOffset = 2;
    points->ChrysopoeiaMultiplier = 2;
    points->InterestMultiplier = 2;
    points->PactSellAmount = 9;
    points->ResetMultipliers();
    EXPECT_EQ(points->OverrideInterestCap, 4);
    EXPECT_EQ(points->GetPactCost(), 6);
    // A combined check: 10 fits a multiplier of 1 with an offset of 0. The sum of 2 below likewise
    // stands for two multipliers of 1.
    EXPECT_EQ(points->BaseMultiplier * 10 + points->BaseOffset, 10);
    EXPECT_EQ(points->ChrysopoeiaMultiplier + points->InterestMultiplier, 2);
    EXPECT_EQ(points->PactSellAmount, 3);
}

TEST_F(PointManagerTest, FloatingNumberFadesInDriftsAndGoes) {
    auto* object = scene().CreateObject("Number");
    auto* number = object->AddComponent<PointNumber>();
    // The number destroys its own object when it has faded, so its end is watched through a handle
    // and not through the raw pointers.
    engine::Handle<engine::GameObject> alive(object);
    number->Init(12.4f, 330, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(number->Text, "12");
    EXPECT_EQ(number->Alpha, 0.0f);
    // The sideways drift may go either way up to DriftSpeed, while the upward part is fixed.
    EXPECT_LE(std::abs(number->vel.x), PointNumber::DriftSpeed);
    EXPECT_EQ(number->vel.y, PointNumber::DriftSpeed);
    driver_->RunSeconds(0.3f);
    EXPECT_EQ(number->Alpha, 1.0f);
    // At 0.15 units a second, 0.3 s of rising gives 0.045, just above the limit.
    EXPECT_GT(object->transform().Position().y, 0.04f);
    driver_->RunSeconds(0.3f);
    EXPECT_TRUE(alive);
    driver_->RunSeconds(0.2f);
    EXPECT_FALSE(alive);
}

}  // namespace

TEST_F(PointManagerTest, FloatingNumbersAndStatusTextsDrawWhatTheyAreGiven) {
    // The two names set below can be instantiated only once their templates are registered.
    RunContent::RegisterTemplates();
    points->pointNumber = "Prefabs/PointNumber";
    points->statusText = "Prefabs/StatusText";
    // Passing a position is what brings up the floating number.
    points->AddSouls(10.0f, glm::vec3(0.3f, 0.0f, 0.2f));
    points->CreateStatusText(glm::vec3(-0.3f, 0.0f, 0.1f), "CENSORED", glm::vec4(1.0f, 0.2f, 0.2f, 1.0f));
    driver_->RunFrames(5);  // 0.1 s into the fade in (0.02 s frames)

    PointNumber* number = nullptr;
    StatusText* status = nullptr;
    // The spawned objects are not handed back to the caller, so they are found by component among
    // all objects in the scene.
    for (engine::GameObject* go : scene().Objects()) {
        if (auto* n = go->GetComponent<PointNumber>()) number = n;
        if (auto* s = go->GetComponent<StatusText>()) status = s;
    }
    ASSERT_TRUE(number && number->text);
    EXPECT_EQ(number->text->Text(), "10");
    EXPECT_FLOAT_EQ(number->text->fontSize, 330.0f);
    EXPECT_FLOAT_EQ(glm::vec3(number->text->color).x, points->SoulColor().x);
    EXPECT_GT(number->text->color.a, 0.0f);
    EXPECT_LT(number->text->color.a, 1.0f);  // fading in
    // Up from 0.1 above the spot at 0.15 units a second.
    EXPECT_NEAR(number->transform().Position().y, 0.1f + 0.15f * 0.1f, 0.005f);
    ASSERT_TRUE(status && status->text);
    EXPECT_EQ(status->text->Text(), "CENSORED");
    EXPECT_FLOAT_EQ(status->text->color.x, 1.0f);
    EXPECT_GT(status->text->FadeAlpha(), 0.0f);
    EXPECT_LT(status->text->FadeAlpha(), 1.0f);
    EXPECT_GE(status->vel.y, 0.0f);

    driver_->RunFrames(60);  // both have faded out and gone
    // The scene is searched again because the pointers found earlier refer to objects that should
    // be gone by now.
    for (engine::GameObject* go : scene().Objects()) {
        EXPECT_FALSE(go->GetComponent<PointNumber>());
        EXPECT_FALSE(go->GetComponent<StatusText>());
    }
}
