/*
 * Plays whole runs through the game manager and checks the path from one round to the next. A test
 * registers a small campaign, queues the score each round will reach, lets PlayRun drive the
 * frames and then reads the records: the round results, the enemy's notes, the run starts and the
 * manager's calls in order. Listeners on RoundStarted and RoundEnded stand in for player choices
 * made in mid-run. The last part adds a real round-end screen and steps the run by hand, since
 * there the loop waits for its buttons.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/presentation/RoundEndScreen.h"
#include "tests/game/core/RunFixture.h"

namespace {

using Notes = std::vector<std::string>;

class GameManagerTest : public RunFixture {};

// The scores are used in order, one a round: 100 against a goal of 100 wins, 49 against 50 loses.
// The loss ends the run, so the Gluttony level is never reached.
TEST_F(GameManagerTest, AScoreEqualToTheGoalWinsAndOneLessLoses) {
    Campaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {100}), Encounter("Test/Enemies/Plain", {50})}),
              MakeLevel(GameLevel::GLUTTONY, {Encounter("Test/Enemies/Plain", {1})})});
    scores = {100, 49};
    std::vector<std::string> lines;
    // Lines of every level are gathered here, unlike the error filters in other tests, because the
    // line looked for need not be an error.
    int id = engine::Log::AddCallback([&](engine::LogLevel, const std::string& m, const std::string&) {
        lines.push_back(m);
    });
    ASSERT_TRUE(PlayRun());
    engine::Log::RemoveCallback(id);

    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0].Result, RoundResult::WIN);
    EXPECT_EQ(rounds[0].ScoreGained, 100);
    EXPECT_TRUE(rounds[0].FinalPhase);
    EXPECT_FALSE(rounds[0].FinalBoss);
    EXPECT_EQ(rounds[1].Result, RoundResult::LOSS);
    EXPECT_EQ(rounds[1].ScoreToAttain, 50);
    EXPECT_EQ(NotingEnemy::notes, (Notes{"init 1", "disappear won", "init 1", "disappear lost"}));
    // One save after the won encounter, with the indexes already advanced; the loss deletes it and goes to the menu.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"save", "clear", "score loss", "menu"}));
    // The pair is level index, then encounter index: the first encounter of level 0 is won, so the
    // save points at encounter 1 of the same level.
    EXPECT_EQ(manager->savedAt, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(starts, std::vector<bool>{false});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Exiting main loop."), lines.end());
    EXPECT_FALSE(manager->GameStarted);
    EXPECT_EQ(manager->aggregatedIndex, 0);  // reset when the run ended
}

// Three goals in one encounter are three phases of a single enemy, so the phases run 1, 2, 3 and
// start at 1 again with the next enemy.
TEST_F(GameManagerTest, ABossOfThreePhasesThenTheNextLevelToVictory) {
    Campaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Boss", {10, 20, 30})}),
              MakeLevel(GameLevel::GLUTTONY, {Encounter("Test/Enemies/Plain", {5})})});
    scores = {10, 20, 30, 5};
    // The player skips each offer at once; the times of the offers are kept.
    std::vector<double> offers;
    struct Skipper : engine::Component {
        ShopScreen* screen = nullptr;
        std::vector<double>* offers = nullptr;
        void Update() override {
            // The second condition keeps an offer that was already answered from being skipped
            // again on later frames while the screen is still up, so each offer adds one time to
            // the list.
            if (screen->ScreenEnabled() && !screen->CompletedPurchase()) {
                offers->push_back(engine::Time::TimeSinceStart());
                screen->Skip();
            }
        }
    };
    auto* skipper = scene().CreateObject("Skipper")->AddComponent<Skipper>();
    skipper->screen = offer;
    skipper->offers = &offers;
    int phaseIndexAtSave = -1;
    // An empty local whose address serves as the listener key; several tests here use the same
    // device.
    struct Watch {} watch;
    EventManager::RoundStarted.Subscribe(engine::ListenerKey(&watch, 1), [&](RoundStartedArgs&) {
        shop->GenericPactsPerBoss = 2;  // after the run's reset of the shop
        // Taken once, at the first round that starts after a save. The boss's three phases have
        // been played by then, so the aggregated phase index reads 3.
        if (phaseIndexAtSave < 0 && !manager->savedAt.empty()) phaseIndexAtSave = manager->aggregatedPhasedIndex;
    });

    ASSERT_TRUE(PlayRun());
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 1}));
    // The enemy is created once and raised twice, from phase 1 to 2 and from 2 to 3; it disappears
    // only after the last phase.
    EXPECT_EQ(NotingEnemy::notes,
              (Notes{"init 3", "increase", "increase", "disappear won", "init 1", "disappear won"}));
    EXPECT_EQ(phaseIndexAtSave, 3);
    ASSERT_EQ(offers.size(), 2u);
    // Two offers follow the boss because GenericPactsPerBoss is 2, and the second opens about 1.25
    // seconds after the first was skipped.
    EXPECT_NEAR(offers[1] - offers[0], 1.25, 0.05);
    // The boss was the only encounter of level 0, so the save points at level 1, encounter 0.
    // Winning the last level adds no second save.
    EXPECT_EQ(manager->savedAt, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_TRUE(rounds.back().FinalBoss);
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"save", "clear", "score victory", "menu"}));
}

// The first run wins phase 1 with 10 and loses phase 2 with 19 against 20. The second run begins
// at phase 1 again and loses at once with 0.
TEST_F(GameManagerTest, ALostSecondPhaseWithANewRunStartsAgainWithOnlyTheNewGoals) {
    Campaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Boss", {10, 20, 30})}),
              MakeLevel(GameLevel::GLUTTONY, {Encounter("Test/Enemies/Plain", {5})})});
    scores = {10, 19, 0};
    struct Chooser {} chooser;
    EventManager::RoundEnded.Subscribe(engine::ListenerKey(&chooser, 1), [&](RoundEndedArgs& a) {
        // The round just ended is already in rounds when this runs, so 2 means the lost second
        // phase. The flag must be up before the manager decides what follows the loss.
        if (rounds.size() == 2) manager->NewRun = true;  // the round-end screen's choice after the first loss
    });
    ASSERT_TRUE(PlayRun());
    EXPECT_EQ(starts, (std::vector<bool>{false, false}));
    EXPECT_EQ(NotingEnemy::notes,
              (Notes{"init 3", "increase", "disappear lost", "init 3", "disappear lost"}));
    // Each loss clears the save and posts a score, but the menu comes only after the second, since
    // the first goes straight into a new run. Nothing is saved, as no encounter was won.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"clear", "score loss", "clear", "score loss", "menu"}));
}

// The goals of a run are 10, 20, 30 and 5. The first run loses its first round, and the second
// wins 10 and 20 and ends in phase 3, which makes four round starts in all.
TEST_F(GameManagerTest, NextScoreReadsOnlyTheCurrentRunsGoals) {
    Campaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Boss", {10, 20, 30})}),
              MakeLevel(GameLevel::GLUTTONY, {Encounter("Test/Enemies/Plain", {5})})});
    scores = {0, 10, 20};
    std::vector<float> next;
    std::vector<std::size_t> sizes;
    struct Probe {} probe;
    EventManager::RoundStarted.Subscribe(engine::ListenerKey(&probe, 1), [&](RoundStartedArgs&) {
        next.push_back(manager->GetNextScore());
        sizes.push_back(manager->ScoreList().size());
    });
    EventManager::RoundEnded.Subscribe(engine::ListenerKey(&probe, 2), [&](RoundEndedArgs&) {
        if (rounds.size() == 1) manager->NewRun = true;
    });
    ASSERT_TRUE(PlayRun());
    EXPECT_EQ(manager->ScoreList().size(), 0u);  // reset at the end
    // The next goal is the one after the round being played: 20 in the first round of both runs,
    // then 30, then 5, which already belongs to the following level.
    EXPECT_EQ(next, (std::vector<float>{20, 20, 30, 5}));
    // Still 4 after the restart. Were the goals added to the old list instead of replacing it, the
    // size would be 8 and the next goal would be read from the lost run.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 4, 4, 4}));
}

TEST_F(GameManagerTest, TheLastLevelWonGoesOnInTheEndlessMode) {
    Campaign({MakeLevel(GameLevel::DEVIL, {Encounter("Test/Enemies/Plain", {1})})});
    // Both large values are exact as floats, so they equal their goals and win under the rule that
    // an equal score is enough; the closing 0 ends the run.
    scores = {1, 500'000'000.0f, 2'500'000'000.0f, 0};
    struct Chooser {} chooser;
    std::vector<std::string> enemies;
    EventManager::RoundStarted.Subscribe(engine::ListenerKey(&chooser, 1), [&](RoundStartedArgs&) {
        if (manager->CurrentEnemy()) enemies.push_back(manager->CurrentEnemy()->GetEnemyName());
        // Set during the first round, so the choice is in place before the last level is won.
        if (rounds.empty()) manager->ContinueEndless = true;
    });
    ASSERT_TRUE(PlayRun());
    ASSERT_EQ(rounds.size(), 4u);
    // Each endless goal is five times the one before: 500 million, 2.5 billion, 12.5 billion. The
    // last no longer fits in 32 bits.
    EXPECT_EQ(rounds[1].ScoreToAttain, 500'000'000);
    EXPECT_EQ(rounds[2].ScoreToAttain, 2'500'000'000);
    EXPECT_EQ(rounds[3].ScoreToAttain, 12'500'000'000);
    EXPECT_EQ(rounds[3].Result, RoundResult::LOSS);
    // The endless rounds announce phase 0, while the round record still carries phase 1.
    EXPECT_EQ(phases, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(rounds[1].CurrentPhase, 1);
    EXPECT_EQ(enemies, (std::vector<std::string>{"Noting Enemy", "Base Enemy", "Challenge Enemy", "Base Enemy"}));
    // The run counts as a victory although its last round was lost, because the campaign itself
    // had been won.
    EXPECT_EQ(manager->calls,
              (std::vector<std::string>{"stat ETERNALSUFFERING_STATUS", "stat NOWYOUREGETTINGIT_STATUS", "clear",
                                        "score victory", "menu"}));
}

TEST_F(GameManagerTest, TheEndlessGoalSaturatesInsteadOfOverflowing) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    // A quarter of the maximum times five is past the 64-bit range, so the result stops at the
    // maximum; a wrapped product could be a negative goal that any score meets.
    manager->endlessScore = max / 4;
    EXPECT_EQ(manager->GetNextEndlessScore(), max);
    manager->endlessScore = 500'000'000;
    EXPECT_EQ(manager->GetNextEndlessScore(), 2'500'000'000);
}

// The boss template has three phases and the encounter gives two goals, so registration fails
// before a run could reach a phase without a goal.
TEST_F(GameManagerTest, ACampaignWithFewerGoalsThanPhasesIsRefused) {
    std::vector<std::string> errors;
    int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string& m, const std::string&) {
        if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    Level level = MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Boss", {10, 20})});
    EXPECT_FALSE(RunContent::RegisterCampaignTemplate("Prefabs/CampaignLevels/Test", {level}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("2 goals for 3 phases"), std::string::npos) << errors[0];

    // A gamemode without a playable campaign leaves no levels; its run is refused at once, logged, back at the
    // menu, with the player's saved run kept and no score posted for a run that never played.
    manager->SetGamemode(&gamemode);
    EXPECT_TRUE(manager->GetLevels().empty());
    ASSERT_TRUE(PlayRun(200));
    engine::Log::RemoveCallback(id);
    EXPECT_TRUE(rounds.empty());
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"menu"}));
}

TEST_F(GameManagerTest, AnEncounterWhoseTemplateGivesNoEnemyRefusesTheRunAndKeepsTheSave) {
    Campaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {1})}),
              MakeLevel(GameLevel::GLUTTONY, {Encounter("Test/Enemies/Plain", {1})})});
    // A domain may rewrite the levels once the run has started; here it names a template that makes no enemy.
    EventManager::GameStarted.Subscribe(engine::ListenerKey(&gamemode), [this](bool) {
        manager->Levels()[1].Encounters[0].Enemy = "Test/Enemies/Nothing";
    });
    scores = {5, 5};
    std::vector<std::string> errors;
    const int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string& m, const std::string&) {
        if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    ASSERT_TRUE(PlayRun());
    engine::Log::RemoveCallback(id);
    EXPECT_EQ(rounds.size(), 1u) << "the first encounter plays";
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"save", "menu"})) << "no clear, no score";
    EXPECT_FALSE(errors.empty());
}

// The secret boss replaces the Devil when the condition is set and the product of souls, albedo
// and rubedo in the best round lies strictly above 9,999,999,999. A run has one Pride round
// followed by the phases of the final boss: 1 + 3 = 4 rounds with the Devil, 1 + 5 = 6 with the
// secret boss.
TEST_F(GameManagerTest, TheSecretBossNeedsTheConditionAndABestRoundAboveTheMark) {
    RunContent::RegisterEnemyTemplate("Test/Enemies/Devil", EnemyData("DevilEnemy", 3, true));
    RegisterNotingEnemy("Test/Enemies/Didiv", 5, true);
    manager->didivEnemy = "Test/Enemies/Didiv";
    struct Case {
        const char* name;
        bool condition;
        float souls, albedo, rubedo;
        std::size_t roundsWanted;
    };
    // 2,463,661 × 451 × 9 = 9,999,999,999: not above the mark.
    const Case cases[] = {{"at the mark the Devil stays", true, 2'463'661, 451, 9, 4},
                          {"above it the secret boss comes", true, 10'000'000'000.0f, 1, 1, 6},
                          {"without the condition no score is enough", false, 10'000'000'000.0f, 1, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three runs share one fixture, so the records are emptied by hand and the campaign's path
        // is freed before it is registered again.
        rounds.clear();
        NotingEnemy::notes.clear();
        manager->calls.clear();
        engine::Templates::Unregister("Prefabs/CampaignLevels/Test");
        Campaign({MakeLevel(GameLevel::PRIDE, {Encounter("Test/Enemies/Plain", {1})}),
                  MakeLevel(GameLevel::DEVIL, {Encounter("Test/Enemies/Devil", {1, 1, 1})})});
        // Each score has to reach its 64-bit goal after rounding to float. 666,666,666 becomes
        // 666,666,688, which is still enough, and the billions are exact.
        if (c.roundsWanted == 6) scores = {c.souls, 5e9f, 3e9f, 5e9f, 666'666'666.0f, 1};
        else scores = {c.souls, 1, 1, 1};
        albedo = c.albedo;
        rubedo = c.rubedo;
        struct Opener {} opener;
        EventManager::RoundEnded.Subscribe(engine::ListenerKey(&opener, 1), [&](RoundEndedArgs&) {
            manager->DidivCondition = c.condition;  // the roulette's doing
            // The case's factors belong to the first round only; from its end on both are 0.
            albedo = rubedo = 0;
        });
        ASSERT_TRUE(PlayRun(40000));
        // The key and the captured case last only for this pass, so the listener must leave the
        // bus before the next one subscribes its own.
        EventManager::RoundEnded.Unsubscribe(engine::ListenerKey(&opener, 1));
        EXPECT_EQ(rounds.size(), c.roundsWanted);
        if (c.roundsWanted == 6) {
            std::vector<std::int64_t> goals;
            // Starts at 1 to pass over the Pride round, whose goal of 1 is not the boss's.
            for (std::size_t i = 1; i < rounds.size(); ++i) goals.push_back(rounds[i].ScoreToAttain);
            EXPECT_EQ(goals, (std::vector<std::int64_t>{5'000'000'000, 3'000'000'000, 5'000'000'000, 666'666'666, 1}))
                << "the five 64-bit goals, one a phase";
            // Five phases give four increases. The Devil is no NotingEnemy, so the other branch
            // can only look at its goal.
            EXPECT_EQ(NotingEnemy::notes, (Notes{"init 1", "disappear won", "init 5", "increase", "increase",
                                                 "increase", "increase", "disappear won"}));
        } else {
            EXPECT_EQ(rounds.back().ScoreToAttain, 1) << "the Devil's own goals";
        }
    }
}

}  // namespace

namespace {

// The round-end screen with nothing to show: the run loop waits on its choice and pays the gold it writes.
class TallyGameManagerTest : public RunFixture {
protected:
    // The base set-up comes first because it makes the scene, ui and points used here. The button
    // starts inactive, so Choosing is false until the screen asks for a choice.
    void SetUp() override {
        RunFixture::SetUp();
        auto* object = scene().CreateObject("RoundEnd", &ui->transform());
        tally = object->AddComponent<RoundEndScreen>();
        tally->nextButton = scene().CreateObject("Next", &object->transform())->AddComponent<engine::Image>();
        tally->nextButton->gameObject()->SetActive(false);
        ui->RoundEndScreen = tally;
        points->BaseEnemyGoldAmount = 3;
    }
    // The active Next button is the sign that the screen is waiting for the player.
    bool Choosing() const { return tally->nextButton->gameObject()->ActiveSelf(); }
    RoundEndScreen* tally = nullptr;
};

TEST_F(TallyGameManagerTest, TheRoundEndsOnlyAfterTheTallysChoicesAndAWonFinalPhasePaysTheEnemyGold) {
    Campaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10}), Encounter("Test/Enemies/Plain", {10})}),
              MakeLevel(GameLevel::GLUTTONY, {Encounter("Test/Enemies/Plain", {10})})});
    scores = {10, 0};
    // The game is started directly rather than through PlayRun, because the test has to stop at
    // each block and press the button itself.
    manager->StartGame(false, false);
    ASSERT_TRUE(driver_->RunUntil([this] { return Choosing(); }, 5000));
    // Thirty idle frames show that the round does not end by itself while the choice is open.
    driver_->RunFrames(30);
    EXPECT_TRUE(rounds.empty());  // the score block waits for the player
    tally->Next();
    // The button must first be seen to go away; otherwise the next wait would be met at once by
    // the block that was just answered.
    ASSERT_TRUE(driver_->RunUntil([this] { return !Choosing(); }, 10));
    ASSERT_TRUE(driver_->RunUntil([this] { return Choosing(); }, 500));
    EXPECT_TRUE(rounds.empty());  // and so does the gold block
    tally->Next();
    ASSERT_TRUE(driver_->RunUntil([this] { return !rounds.empty(); }, 500));
    // The encounter has one phase, so its win is also the final phase and pays the base enemy gold
    // of 3 set above.
    EXPECT_EQ(rounds[0].GoldToAward, 3);
    EXPECT_EQ(points->CoinCount, 3);

    // The next encounter's loss: FAILURE, then the new-run choice starts the run again at once.
    ASSERT_TRUE(driver_->RunUntil([this] { return Choosing(); }, 5000));
    tally->Next();
    ASSERT_TRUE(driver_->RunUntil([this] { return !Choosing(); }, 10));
    ASSERT_TRUE(driver_->RunUntil([this] { return Choosing(); }, 500));
    tally->NewRun();
    ASSERT_TRUE(driver_->RunUntil([this] { return rounds.size() == 2; }, 500));
    EXPECT_EQ(rounds[1].Result, RoundResult::LOSS);
    // A lost round pays nothing; the 3 coins from the first round then vanish with the new run.
    EXPECT_EQ(rounds[1].GoldToAward, 0);
    ASSERT_TRUE(driver_->RunUntil([this] { return starts.size() == 2; }, 500));
    EXPECT_FALSE(Called("menu"));
    EXPECT_EQ(points->CoinCount, 0);  // the new run's gold
    // The second run is still being played here, so its routines are stopped before the fixture
    // takes the objects down.
    manager->StopAllRoutines();
}

}  // namespace
