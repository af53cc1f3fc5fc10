/*
 * Plays the round-end tally as a routine, frame by frame, and checks what the player sees at each
 * stop. Start hands the screen a record of the round, RunToChoice runs to the next wait for the
 * player, and ChooseNext or one of the screen's own buttons ends that wait. The first wait follows
 * the score and the second follows the gold or the failure text; a campaign's last win adds a
 * third unless the endless mode is on. The routine works on the caller's record and writes the
 * gold to award into it. A separate table covers the short number format.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/PointManager.h"
#include "game/presentation/PointText.h"
#include "game/presentation/RoundEndScreen.h"
#include "tests/game/presentation/ScreenFixture.h"

namespace {

// Gives the routine real labels, images and managers to work on, with gold amounts small and
// distinct enough to tell from a total which lines were paid.
class RoundEndScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Log::SetEcho(false);
        // Input is shared state, so a key or click left by another test could end a wait here.
        // TearDown clears it again for the next one.
        engine::Input::Reset();
        auto& s = scene();
        s.CreateObject("EventManager")->AddComponent<EventManager>();
        points = s.CreateObject("Points")->AddComponent<PointManager>();
        points->ChrysopoeiaTier1Gold = 1;
        points->ChrysopoeiaTier2Gold = 2;
        points->ChrysopoeiaTier3Gold = 3;
        // With this threshold 20 coins give an interest of 2, well under the cap of 5.
        points->InterestThreshold = 10.0f;
        points->OverrideInterestCap = 5;
        points->BossEnemyGoldAmount = 4;
        manager = s.CreateObject("GameManager")->AddComponent<GameManager>();

        engine::GameObject* go = s.CreateObject("RoundEnd", &canvas->transform());
        // The screen wakes near the end of SetUp, after its labels, images and content are
        // assigned.
        go->SetActive(false);
        screen = go->AddComponent<RoundEndScreen>();
        auto* content = s.CreateObject("Content", &go->transform());
        screen->content = content;
        engine::Transform* c = &content->transform();
        auto label = [&](engine::Handle<engine::Label>& field) {
            field = s.CreateObject("Label", c)->AddComponent<engine::Label>();
        };
        auto image = [&](engine::Handle<engine::Image>& field) {
            field = s.CreateObject("Image", c)->AddComponent<engine::Image>();
        };
        for (auto* f : {&screen->scoreText, &screen->soulsValueText, &screen->albedoValueText,
                        &screen->rubedoValueText, &screen->finalScoreValueText, &screen->scoreNeededValueText,
                        &screen->goldTitle, &screen->winTitle, &screen->winGoldText, &screen->wagerTitle,
                        &screen->wagerText, &screen->interestTitle, &screen->interestText, &screen->chrysopoeiaTitle,
                        &screen->chrysopoeiaText, &screen->finalGoldText, &screen->upNextText, &screen->nextNameText,
                        &screen->upNextScoreText, &screen->victoryText, &screen->newRunText,
                        &screen->demoWishlistText})
            label(*f);
        for (auto* f : {&screen->scoreUnderline, &screen->soulsImage, &screen->albedoImage, &screen->rubedoImage,
                        &screen->scoreDivider, &screen->mainDivider, &screen->goldUnderline, &screen->goldDivider,
                        &screen->upNextUnderline, &screen->nextImage, &screen->nextButton})
            image(*f);
        for (auto& coin : screen->goldCoin) image(coin);
        // The tiers start off, so one found active was switched on by the tally.
        for (auto* fx : {&screen->t1FX, &screen->t2FX, &screen->t3FX}) {
            *fx = s.CreateObject("Tier", c);
            (*fx)->SetActive(false);
        }
        screen->endlessButton = s.CreateObject("Endless", c);
        s.CreateObject("EndlessFace", &screen->endlessButton->transform())->AddComponent<engine::Image>();
        content->SetActive(false);
        go->SetActive(true);
        driver_->RunFrames(1);
    }
    void TearDown() override {
        engine::Input::Reset();
        ScreenFixture::TearDown();
        engine::Log::SetEcho(true);
    }

    // The gained score is separate from the counters the screen multiplies, so a test has to keep
    // the two in step: 90, 4 and 7 go with 2520.
    static RoundEndedArgs Round(RoundResult result, std::int64_t gained, std::int64_t goal, bool finalPhase,
                                bool finalBoss = false) {
        RoundEndedArgs a;
        a.Result = result;
        a.ScoreGained = gained;
        a.ScoreToAttain = goal;
        a.FinalPhase = finalPhase;
        a.FinalBoss = finalBoss;
        return a;
    }
    void Counters(float souls, float albedo, float rubedo) {
        points->SoulCount = souls;
        points->AlbedoCount = albedo;
        points->RubedoCount = rubedo;
    }
    // Starts the tally on `record`, which must outlive it.
    void Start(RoundEndedArgs& record) { tally = screen->StartRoutine(screen->RoundEndRoutine(record)); }
    bool NextShown() const { return screen->nextButton->gameObject()->ActiveSelf(); }
    // Runs to the next wait for the player; false if none came.
    bool RunToChoice(int maxFrames = 600) {
        // Also stops when the routine ends, so that a wait that never comes is reported at once
        // and not after all the frames.
        if (!driver_->RunUntil([this] { return NextShown() || !tally.IsRunning(); }, maxFrames)) return false;
        driver_->RunFrames(5);  // the fades of what shows with the button get under way; the wait holds
        return NextShown();
    }
    // Ends the current wait with Next and runs on until the button has gone.
    void ChooseNext() {
        screen->Next();
        // Waits for the button to go, or the next RunToChoice would take this same wait for a new
        // one.
        driver_->RunUntil([this] { return !NextShown() || !tally.IsRunning(); }, 10);
    }
    bool Finish(int maxFrames = 600) {
        return driver_->RunUntil([this] { return !tally.IsRunning(); }, maxFrames);
    }
    static std::string Text(const engine::Handle<engine::Label>& l) { return l->Text(); }
    // Being active is not enough, since a line can be on while faded out to nothing.
    static bool Visible(const engine::Handle<engine::Label>& l) {
        return l->gameObject()->ActiveSelf() && l->FadeAlpha() > 0.0f;
    }

    PointManager* points = nullptr;
    GameManager* manager = nullptr;
    RoundEndScreen* screen = nullptr;
    engine::RoutineHandle tally;
};

TEST_F(RoundEndScreenTest, TheProductAgainstTheGoalColoursAndCelebratesByTier) {
    struct Case {
        const char* name;
        float souls, albedo, rubedo;
        std::int64_t goal;
        bool green;
        int tier;  // 0 none, 1..3
    };
    // The tier follows product over goal: 60/60 is 1 and gives the first, 300/60 is 5 and gives
    // the second, 600/60 is 10 and gives the third. A goal of 0 has no ratio, so a score of 10
    // against it gets the third tier, while 0 against 0 is green with no tier.
    const Case cases[] = {
        {"10 x 2 x 3 = 60 exactly the goal", 10, 2, 3, 60, true, 1},
        {"one below the goal", 59, 1, 1, 60, false, 0},
        {"five times", 50, 2, 3, 60, true, 2},
        {"ten times", 100, 2, 3, 60, true, 3},
        {"a goal of 0", 10, 1, 1, 0, true, 3},
        {"nothing against a goal of 0", 0, 1, 1, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counters(c.souls, c.albedo, c.rubedo);
        const float product = c.souls * c.albedo * c.rubedo;
        // Reaching the goal exactly counts as a win. The record lives for one pass, and the
        // routine using it is stopped at the foot of the loop.
        RoundEndedArgs record = Round(product >= float(c.goal) ? RoundResult::WIN : RoundResult::LOSS,
                                      std::int64_t(product), c.goal, false);
        Start(record);
        ASSERT_TRUE(RunToChoice());
        EXPECT_EQ(Text(screen->soulsValueText), PointText::AbbreviateInt(c.souls));
        EXPECT_EQ(Text(screen->albedoValueText), PointText::AbbreviateInt(c.albedo));
        EXPECT_EQ(Text(screen->rubedoValueText), PointText::AbbreviateInt(c.rubedo));
        EXPECT_EQ(Text(screen->finalScoreValueText), PointText::AbbreviateInt(product));
        EXPECT_EQ(Text(screen->scoreNeededValueText), std::to_string(c.goal));
        EXPECT_EQ(screen->finalScoreValueText->color, c.green ? screen->greenScore : screen->redScore);
        EXPECT_EQ(screen->t1FX->ActiveSelf(), c.tier == 1);
        EXPECT_EQ(screen->t2FX->ActiveSelf(), c.tier == 2);
        EXPECT_EQ(screen->t3FX->ActiveSelf(), c.tier == 3);
        // Cut short here, the tally leaves its celebration on (its own step after the wait takes it off).
        screen->StopAllRoutines();
        screen->DisableInstantly();
        for (auto* fx : {&screen->t1FX, &screen->t2FX, &screen->t3FX}) (*fx)->SetActive(false);
    }
}

TEST_F(RoundEndScreenTest, SoulsCountUpFromZeroAndTheMultipliersFromOneAndAClickCutsTheCount) {
    Counters(90, 4, 7);
    RoundEndedArgs record = Round(RoundResult::WIN, 2520, 100, false);
    Start(record);
    // The heading's half second, then the first counted frame.
    driver_->RunUntil([this] { return Text(screen->soulsValueText) != "0" && Text(screen->soulsValueText) != ""; },
                      100);
    // The bounds leave room for an early frame: on an even count, a fifth of the way would show 18
    // souls, 1.6 and 2.2. The lower bound of 1 tells a multiplier that starts at 1 from one that
    // starts at 0.
    const float souls = std::stof(Text(screen->soulsValueText));
    EXPECT_GT(souls, 0.0f);
    EXPECT_LT(souls, 20.0f);
    EXPECT_GE(std::stof(Text(screen->albedoValueText)), 1.0f);
    EXPECT_LT(std::stof(Text(screen->albedoValueText)), 2.0f);
    EXPECT_GE(std::stof(Text(screen->rubedoValueText)), 1.0f);
    EXPECT_LT(std::stof(Text(screen->rubedoValueText)), 3.0f);
    // A click jumps to the count's last twentieth: the full values show two frames later.
    engine::Input::QueueMouseButton(0, true);
    driver_->RunFrames(3);
    EXPECT_EQ(Text(screen->soulsValueText), "90");
    EXPECT_TRUE(screen->skip);
    // The stage waits are skipped from then on: the Next button is out within a few frames.
    EXPECT_TRUE(RunToChoice(8));
}

TEST_F(RoundEndScreenTest, AWonFinalPhaseWritesTheEnemyGoldAndShowsEveryGoldLine) {
    struct Case {
        const char* name;
        float wager;
        int wagerAdds;
        std::string wagerText;
    };
    // The wager's text keeps the half, but the gold added is rounded to a whole coin with halves
    // going to the even number: 2.5 adds 2 and 3.5 adds 4.
    const Case cases[] = {{"wager 2.5 adds 2", 2.5f, 2, "+2.5"}, {"wager 3.5 adds 4", 3.5f, 4, "+3.5"},
                          {"no wager", 0.0f, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        points->CoinCount = 20;  // interest 2
        points->WagerGold = c.wager;
        Counters(150, 1, 1);
        RoundEndedArgs record = Round(RoundResult::WIN, 150, 100, true);
        // The label keeps its text from one pass to the next, so it is set back before the case
        // without a wager.
        screen->wagerText->SetText("");
        Start(record);
        ASSERT_TRUE(RunToChoice());
        ChooseNext();
        ASSERT_TRUE(RunToChoice());
        EXPECT_EQ(record.GoldToAward, 4);  // no enemy: the boss amount
        EXPECT_EQ(Text(screen->winGoldText), "+4");
        EXPECT_EQ(Text(screen->wagerText), c.wagerText);
        EXPECT_EQ(screen->wagerTitle->gameObject()->ActiveSelf(), c.wager > 0.0f);
        EXPECT_EQ(Text(screen->interestText), "+2");
        EXPECT_EQ(Text(screen->chrysopoeiaText), "+1");  // ratio 1.5
        // With the wager of 2.5 this is 20 + 4 + 2 + 2 + 1 = 29, with 3.5 it is 31, and without
        // one 27.
        EXPECT_EQ(Text(screen->finalGoldText), std::to_string(20 + 4 + c.wagerAdds + 2 + 1));
        EXPECT_TRUE(Visible(screen->upNextText));
        ChooseNext();
        ASSERT_TRUE(Finish());
        EXPECT_FALSE(screen->ScreenEnabled());
    }
}

TEST_F(RoundEndScreenTest, AWonPhaseBeforeTheLastShowsOnlyTheChrysopoeiaLine) {
    // Coins and a wager are set so that interest and wager would show in the total if they were
    // paid. The expected 23 is the 20 coins and the 3 of the chrysopoeia line.
    points->CoinCount = 20;
    points->WagerGold = 3.0f;
    Counters(400, 1, 1);
    RoundEndedArgs record = Round(RoundResult::WIN, 400, 100, false);
    Start(record);
    ASSERT_TRUE(RunToChoice());
    ChooseNext();
    ASSERT_TRUE(RunToChoice());
    EXPECT_EQ(record.GoldToAward, 0);
    // The gold tiers have steps of their own: a ratio of 4 already pays the third tier here, while
    // the celebration is still at its second at 5.
    EXPECT_EQ(Text(screen->chrysopoeiaText), "+3");  // ratio 4
    EXPECT_TRUE(Visible(screen->chrysopoeiaText));
    EXPECT_FALSE(Visible(screen->winGoldText));
    EXPECT_FALSE(Visible(screen->interestText));
    EXPECT_EQ(Text(screen->finalGoldText), "23");
    ChooseNext();
    EXPECT_TRUE(Finish());
}

TEST_F(RoundEndScreenTest, ALostRoundShowsFailureWritesNoGoldAndOffersANewRun) {
    points->CoinCount = 20;
    Counters(59, 1, 1);
    // One point short of the goal. The phase is the final one, so it is the loss alone that keeps
    // the gold at 0.
    RoundEndedArgs record = Round(RoundResult::LOSS, 59, 60, true);
    Start(record);
    ASSERT_TRUE(RunToChoice());
    ChooseNext();
    ASSERT_TRUE(RunToChoice());
    EXPECT_EQ(Text(screen->victoryText), "FAILURE");
    EXPECT_TRUE(screen->newRunText->gameObject()->ActiveSelf());
    screen->NewRun();
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(manager->NewRun);
    EXPECT_EQ(record.GoldToAward, 0);
    EXPECT_EQ(points->CoinCount, 20);
}

TEST_F(RoundEndScreenTest, ReturnEndsEachWaitJustAsNextDoes) {
    Counters(10, 1, 1);
    RoundEndedArgs record = Round(RoundResult::LOSS, 10, 60, false);
    Start(record);
    // A loss has two waits, the score and the new-run offer.
    for (int wait = 0; wait < 2; ++wait) {
        ASSERT_TRUE(RunToChoice()) << "wait " << wait;
        engine::Input::QueueKey(engine::KeyCode::RETURN, true);
        driver_->RunFrames(2);
        // The key goes up before the next pass, so that each wait gets a press of its own.
        engine::Input::QueueKey(engine::KeyCode::RETURN, false);
        driver_->RunFrames(2);
    }
    EXPECT_TRUE(Finish(30));
}

TEST_F(RoundEndScreenTest, TheCampaignsLastWinOffersTheEndlessModeUnlessItIsAlreadyOn) {
    Counters(100, 1, 1);
    RoundEndedArgs record = Round(RoundResult::WIN, 100, 100, true, true);
    Start(record);
    ASSERT_TRUE(RunToChoice());
    ChooseNext();
    ASSERT_TRUE(RunToChoice());
    EXPECT_FALSE(Visible(screen->upNextText));  // nobody comes after the last phase
    ChooseNext();
    ASSERT_TRUE(RunToChoice());
    EXPECT_EQ(Text(screen->victoryText), "VICTORY");
    EXPECT_TRUE(screen->endlessButton->ActiveSelf());
    // Ends the third wait and sets ContinueEndless, which stays set and decides the second half of
    // this test.
    screen->GoEndless();
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(manager->ContinueEndless);

    // In the endless mode the last phase's win closes after the gold, with no second choice.
    screen->victoryText->SetText("");
    RoundEndedArgs again = Round(RoundResult::WIN, 100, 100, true, true);
    Start(again);
    ASSERT_TRUE(RunToChoice());
    ChooseNext();
    ASSERT_TRUE(RunToChoice());
    ChooseNext();
    // With a third wait the routine would still be running after these 40 frames.
    EXPECT_TRUE(Finish(40));
    EXPECT_EQ(Text(screen->victoryText), "");
}

TEST(PointTextTest, AbbreviatesFromAThousandOnWithTheEnginesDecimalRounding) {
    struct Case { const char* name; std::string got; const char* want; };
    // The suffix is chosen before rounding, so 999.6 reads 1000 and not 1k, and 999999 reads 1000k
    // and not 1M. The negative -5000 gets no suffix, and -0.4 rounds to 0 without a minus sign.
    // Below a thousand AbbreviateInt rounds to a whole number, while AbbreviateNumber keeps the
    // 2.5.
    const Case cases[] = {
        {"999", PointText::AbbreviateInt(999.0f), "999"},
        {"999.6", PointText::AbbreviateInt(999.6f), "1000"},
        {"1000", PointText::AbbreviateInt(1000.0f), "1k"},
        {"1500", PointText::AbbreviateInt(1500.0f), "1.5k"},
        // 1.25 and 1.15 round on their decimal digits, half away from zero, not on the binary value.
        {"1250", PointText::AbbreviateInt(1250.0f), "1.3k"},
        {"1250 long", PointText::AbbreviateInt(std::int64_t(1250)), "1.3k"},
        {"1150", PointText::AbbreviateInt(1150.0f), "1.2k"},
        {"999999", PointText::AbbreviateInt(999999.0f), "1000k"},
        {"2500000", PointText::AbbreviateInt(2500000.0f), "2.5M"},
        {"10^18", PointText::AbbreviateInt(std::int64_t(1'000'000'000'000'000)), "1000T"},
        {"-5000", PointText::AbbreviateInt(-5000.0f), "-5000"},
        {"-0.4", PointText::AbbreviateInt(-0.4f), "0"},
        {"plain 2.5", PointText::AbbreviateNumber(2.5f), "2.5"},
        {"plain 1250", PointText::AbbreviateNumber(1250.0f), "1.3k"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

}  // namespace
