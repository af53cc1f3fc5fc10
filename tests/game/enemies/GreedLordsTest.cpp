/*
 * Puts two boss encounters through their rules by raising the game's own turn, shot and round
 * events, then reading back gold, Albedo, souls, input locks, open boxes and spoken lines. A test
 * creates a Lord, raises the first player turn to open his box, and calls what the box offers. The
 * purse, the lock count, the recorder's lines and the stored settings outlive a single Lord. Loops
 * and blocks that use several Lords therefore set the values they depend on again, and destroy one
 * Lord and run frames before the next is made.
 */
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/content/RunContent.h"
#include "game/enemies/CEOOfHellEnemy.h"
#include "game/enemies/GreedBumper.h"
#include "game/enemies/GreedChallengeOption.h"
#include "game/enemies/GreedEnemy.h"
#include "game/modifiers/ChallengeManager.h"
#include "tests/game/enemies/LordFixture.h"

// The Greed layer's two Lords on the real board, with their boxes over it and the challenge manager that keeps the
// Lord of Greed's wagers.
class GreedLordsTest : public LordFixture {
protected:
    // The base fixture comes first because the scene and the driver are used right after it.
    // Templates must be registered before a test calls Lord or CEO, which build from them.
    void SetUp() override {
        LordFixture::SetUp();
        RunContent::RegisterTemplates();
        // These keys hold "already bought" and "already met". Left over from an earlier test, they
        // would change which lines a Lord speaks and whether he offers to sell them.
        for (const char* key : {GreedDialogue::PurchasedKey, GreedEnemy::MetKey, CEOOfHellEnemy::MetKey})
            engine::Settings::DeleteKey(key);
        manager = scene().CreateObject("Challenges")->AddComponent<ChallengeManager>();
        driver_->RunFrames(1);
    }

    // AddCoins takes a difference, so the purse ends at exactly the given gold whatever a previous
    // case left: with 14 held, Lord(10) adds -4. The gold is set before the Lord exists.
    GreedEnemy* Lord(int gold) {
        points->AddCoins(gold - points->CoinCount);
        return FromTemplate<GreedEnemy>("GreedEnemy");
    }
    // Writes the phase straight into the field, so nothing that IncreasePhase does takes place. A
    // test that needs the soul phase's wall has to run IncreasePhase itself.
    CEOOfHellEnemy* CEO(int phase) {
        auto* ceo = FromTemplate<CEOOfHellEnemy>("CEOOfHellEnemy");
        if (ceo) ceo->currentPhase = phase;
        return ceo;
    }
    // No frames are run here. Callers check the boxes and locks right after it, so the Lords have
    // to respond inside Raise.
    void StartPlayerTurn(int count) {
        TurnArgs args = PlayerTurn(count);
        EventManager::TurnStarted.Raise(args);
    }
    // The last flag marks the round's final player turn, which hides the wager panel but still
    // costs Albedo under the CEO's handicap.
    void EndPlayerTurn(int count, bool last = false) {
        TurnArgs args = PlayerTurn(count);
        args.LastTurn = last;
        EventManager::TurnEnded.Raise(args);
    }
    // Announces a shot without moving anything: the new Opus has zero velocity. Pass the returned
    // piece back in to fire the same Opus again, as the once-a-round check and the parting lines
    // need.
    Piece* FireOpus(Piece* opus = nullptr) {
        if (!opus) opus = MakePiece(player, {0.0f, -0.8f}, glm::vec3(0.0f), false, true);
        PieceFiredArgs fired;
        fired.Piece = opus;
        EventManager::PieceFired.Raise(fired);
        return opus;
    }
    // Announces a won final phase with the score just reached, 10 of 10, without playing a round.
    // This is the event on which wager gold is paid out.
    void WinFinalPhase() {
        RoundEndedArgs args;
        args.Result = RoundResult::WIN;
        args.FinalPhase = true;
        args.ScoreGained = 10;
        args.ScoreToAttain = 10;
        EventManager::RoundEnded.Raise(args);
    }
    // A count and not a flag, so expecting 1 also catches a box that locks input twice, and 0 one
    // that closes without letting go.
    int Locks() const { return GameUI::Instance->LockInstances; }
    // The recorder keeps the lines of both boxes in one list; those spoken during play are told
    // apart by not being fullscreen.
    std::vector<std::string> SmallLines() const {
        std::vector<std::string> out;
        for (const ShownLine& line : recorder->lines)
            if (!line.fullscreen) out.push_back(line.text);
        return out;
    }
    // Starts the Lord's wager: the box at the first turn, its first challenge, the stake, the confirm.
    void Wager(GreedEnemy* lord, int stake) {
        // The order matters: the turn opens the box, and MakeWager does nothing until a challenge
        // is picked. The stake is reached by a difference, so from a wager of 1 a stake of 4 adds
        // 3. The Lord's player must hold at least the stake, or it is clamped to the gold held.
        StartPlayerTurn(1);
        lord->SelectChallenge(lord->challengeOptions[0]->AssetReference);
        lord->ChangeCoins(stake - lord->currentWager);
        lord->MakeWager();
    }

    ChallengeManager* manager = nullptr;
};

// The upper limit is the smaller of 5 and the gold held, the lower is 1. Four presses with 3 gold
// stop at 3, and six presses with 10 gold stop at 5.
TEST_F(GreedLordsTest, TheWagerBoxOffersThreeOfHisChallengesAndClampsTheStakeToOneToFiveAndTheGoldHeld) {
    struct Case {
        const char* what;
        int gold;
        std::vector<int> presses;  // ChangeCoins amounts, in order; 0 drags the slider to its end instead
        int want;
    };
    const Case cases[] = {
        {"3 gold, +1 four times", 3, {1, 1, 1, 1}, 3},
        {"10 gold, +1 six times", 10, {1, 1, 1, 1, 1, 1}, 5},
        {"10 gold, down below 1", 10, {1, -1, -1, -1}, 1},
        {"2 gold, the slider dragged to 5", 2, {0}, 2},
        {"9 gold, the slider dragged to 5", 9, {0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GreedEnemy* lord = Lord(c.gold);
        ASSERT_NE(lord, nullptr);
        // Fatal on purpose, since the title checks below index options 0 to 2.
        ASSERT_EQ(lord->challengeOptions.size(), 3u);
        EXPECT_FALSE(GreedCanvas::Shown(lord->wagerBox)) << "closed until the first turn";
        StartPlayerTurn(1);
        EXPECT_TRUE(GreedCanvas::Shown(lord->wagerBox));
        EXPECT_EQ(Locks(), 1) << "no shot until the wager is made";
        EXPECT_TRUE(GreedCanvas::Shown(lord->wagerSlider));
        EXPECT_FALSE(GreedCanvas::Shown(lord->loanRequest));
        std::vector<std::string> titles;
        for (const auto& option : lord->challengeOptions) {
            ASSERT_TRUE(option && option->AssetReference);
            titles.push_back(option->titleText->Text());
            EXPECT_EQ(titles.back(), option->AssetReference->ChallengeName);
        }
        // Three pairs cover every combination, so no challenge is offered twice in one box.
        EXPECT_NE(titles[0], titles[1]);
        EXPECT_NE(titles[1], titles[2]);
        EXPECT_NE(titles[0], titles[2]);
        // The stake can be changed from two sides. ChangeCoins must move the slider along, and a
        // dragged slider must set the stake and then be pulled back itself: with 2 gold, a drag to
        // 5 leaves both at 2.
        for (int amount : c.presses) {
            if (amount == 0) lord->wagerBar->SetValue(float(GreedEnemy::MaxWager));
            else lord->ChangeCoins(amount);
        }
        EXPECT_EQ(lord->currentWager, c.want);
        EXPECT_EQ(lord->wagerAmountText->Text(), std::to_string(c.want));
        EXPECT_FLOAT_EQ(lord->wagerBar->Value(), float(c.want)) << "the slider shows the clamped stake";
        lord->Destroy();
        // No wager is made in this test, so the lock from the opened box is put back by hand. One
        // left over would make the next case count 2.
        GameUI::Instance->LockInstances = 0;
        driver_->RunFrames(1);
    }
}

// Follows one box from an empty purse to a running challenge. MakeWager is tried three times: with
// no challenge picked, with one picked but no gold, and with both.
TEST_F(GreedLordsTest, APlayerWithoutGoldIsLentOneCoinAndTheConfirmedWagerIsPaidAtOnce) {
    GreedEnemy* lord = Lord(0);
    StartPlayerTurn(1);
    EXPECT_FALSE(GreedCanvas::Shown(lord->wagerSlider));
    EXPECT_TRUE(GreedCanvas::Shown(lord->loanRequest));

    lord->MakeWager();
    EXPECT_TRUE(GreedCanvas::Shown(lord->wagerBox)) << "no challenge picked: nothing happens";
    const ChallengeAsset* picked = lord->challengeOptions[1]->AssetReference;
    // Goes through the option's button instead of calling SelectChallenge, so the link from the
    // button to the Lord is tested too.
    lord->challengeOptions[1]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(lord->referenceAsset, picked);
    EXPECT_FALSE(GreedCanvas::Shown(lord->confirmButton)) << "no confirm while the stake cannot be set";
    // A pick alone is not enough. With no gold the box must stay open and keep its single lock,
    // even when MakeWager is called past the hidden confirm button.
    lord->MakeWager();
    EXPECT_TRUE(GreedCanvas::Shown(lord->wagerBox));
    EXPECT_EQ(Locks(), 1);

    // The loan raises the purse from 0 to 1, which makes a stake of 1 possible. The slider
    // replaces the request, and the confirm button appears without a second pick because the
    // earlier one is kept.
    lord->RequestLoan();
    EXPECT_EQ(points->CoinCount, 1);
    EXPECT_FALSE(GreedCanvas::Shown(lord->loanRequest));
    EXPECT_TRUE(GreedCanvas::Shown(lord->wagerSlider));
    EXPECT_TRUE(GreedCanvas::Shown(lord->confirmButton));

    lord->MakeWager();
    EXPECT_EQ(points->CoinCount, 0) << "the wager of 1 is paid at once";
    EXPECT_FALSE(GreedCanvas::Shown(lord->wagerBox));
    EXPECT_EQ(Locks(), 0);
    // Fatal because the progress is read through this handle below. The Lord's handle and the
    // manager must both know the running challenge.
    ASSERT_TRUE(lord->referenceChallenge);
    EXPECT_TRUE(manager->IsChallengeActive(*picked));
    EXPECT_TRUE(GreedCanvas::Shown(lord->activeChallenge.activeChallenge));
    // Progress is optional text: when it is empty the panel shows the bare name, otherwise the
    // name followed by the progress in brackets.
    const std::string progress = lord->referenceChallenge->GetProgress();
    EXPECT_EQ(lord->activeChallenge.activeChallengeText->Text(),
              progress.empty() ? picked->ChallengeName : picked->ChallengeName + " (" + progress + ")");
    EXPECT_EQ(lord->activeChallenge.activeChallengeDesc->Text(), picked->ChallengeDesc);
    EndPlayerTurn(1, true);
    EXPECT_FALSE(GreedCanvas::Shown(lord->activeChallenge.activeChallenge)) << "hidden at the last turn's end";
    lord->Destroy();
}

// Completion and payment are two steps. With 10 gold and a stake of 4, 6 are left; completing the
// challenge sets WagerGold to 8 but leaves the purse alone, and the won round pays it out for 14
// and clears WagerGold.
TEST_F(GreedLordsTest, ACompletedWagerPaysTwiceTheStakeWithTheWonRoundAndNothingAfterIt) {
    engine::Settings::SetInt(GreedDialogue::PurchasedKey, 1);
    struct Case {
        const char* what;
        int stake;
        int completedInTurn;  // 0: completed after the round
        int gain;             // gold at the won round's end, over what was held after the stake
        bool line;
    };
    // The silent cases stake 3 and 2, amounts that must not bring a wager line either, since any
    // small line in the case counts as spoken.
    const Case cases[] = {
        {"a stake of 4 completed in turn 2", 4, 2, 8, true},
        {"completed in the fourth turn: paid, no line", 3, 4, 6, false},
        {"completed after the round: nothing", 2, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->lines.clear();
        GreedEnemy* lord = Lord(10);
        // Appear is not run here, so the bought state is put on this Lord's dialogue by hand.
        lord->dialogue.dialoguePurchased = true;
        Wager(lord, c.stake);
        ASSERT_EQ(points->CoinCount, 10 - c.stake);
        // Kept as a plain pointer because the last case completes the challenge after the Lord is
        // destroyed, when his own handle can no longer be used.
        Challenge* challenge = lord->referenceChallenge.Get();
        ASSERT_NE(challenge, nullptr);
        if (c.completedInTurn > 0) {
            StartPlayerTurn(c.completedInTurn);
            manager->CompleteChallenge(*challenge);
            EXPECT_TRUE(lord->completedChallenge);
            EXPECT_FLOAT_EQ(points->WagerGold, float(2 * c.stake));
        }
        // Leaves time for a line to come up and be recorded before the round ends.
        driver_->RunFrames(30);
        const bool spoke = !SmallLines().empty();
        EXPECT_EQ(spoke, c.line);
        WinFinalPhase();
        EXPECT_EQ(points->CoinCount - (10 - c.stake), c.gain);
        EXPECT_FLOAT_EQ(points->WagerGold, 0.0f);
        lord->Destroy();
        driver_->RunFrames(1);
        if (c.completedInTurn == 0) {
            // The challenge outlives the encounter, and its completion pays nothing now.
            ASSERT_TRUE(manager->IsChallengeActive(*challenge->AssetReference));
            manager->CompleteChallenge(*challenge);
            EXPECT_FLOAT_EQ(points->WagerGold, 0.0f);
        }
        driver_->RunFrames(1);
    }
}

// The stakes are the two ends of the allowed range and its middle. A line comes from the wager
// itself here, as no challenge is completed.
TEST_F(GreedLordsTest, ALowStakeBringsAScoffAHighOneAnEagerLineAndTheRestNothing) {
    engine::Settings::SetInt(GreedDialogue::PurchasedKey, 1);
    struct Case {
        int stake;
        const char* script;  // "" for no line
    };
    const Case cases[] = {{1, "WagerLow"}, {3, ""}, {5, "WagerHigh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stake);
        recorder->lines.clear();
        GreedEnemy* lord = Lord(10);
        lord->dialogue.dialoguePurchased = true;
        Wager(lord, c.stake);
        driver_->RunFrames(30);
        const std::vector<std::string> said = SmallLines();
        if (std::string(c.script).empty()) {
            EXPECT_TRUE(said.empty());
        } else {
            // Exactly one line is expected, and any entry of the script will do, so the test does
            // not depend on which one is chosen.
            ASSERT_EQ(said.size(), 1u);
            EXPECT_TRUE(IsOneOf(said[0], Enemy::Script(std::string("Dialogue/Greed/") + c.script, "")));
        }
        lord->Destroy();
        driver_->RunFrames(1);
    }
}

// Three encounters that must stay in this order, because each builds on the settings left by the
// one before: declined, then bought from the Lord, then met by the CEO.
TEST_F(GreedLordsTest, UntilBoughtEveryLineIsTheInsufficientFundsLineAndNoMeetingIsStored) {
    GreedEnemy* lord = Lord(2);
    // Started as a routine and not run to its end, so that the test can answer the purchase box
    // while Appear is still under way.
    engine::RoutineHandle appear = host->StartRoutine(lord->Appear());
    driver_->RunFrames(3);
    ASSERT_TRUE(GreedCanvas::Shown(lord->dialogue.purchaseDialogueBox)) << "the offer comes before any line";
    EXPECT_TRUE(recorder->lines.empty());
    lord->dialogue.Decline();
    // The recorder clicks the lines away, which lets the meeting finish by itself. The limit of
    // 3000 keeps a stuck meeting from hanging the test.
    ASSERT_TRUE(driver_->RunUntil([&] { return !appear.IsRunning(); }, 3000));
    // The seven lines of the broke player's meeting are one line that stands for them all.
    ASSERT_EQ(recorder->lines.size(), 1u);
    EXPECT_EQ(recorder->lines[0].text, "[INSUFFICIENT FUNDS FOR DIALOGUE]");
    EXPECT_TRUE(recorder->lines[0].fullscreen);
    // A meeting heard without paying does not count as one, so the Lord still has his first
    // meeting to give once the lines are bought.
    EXPECT_FALSE(engine::Settings::HasKey(GreedEnemy::MetKey));
    EXPECT_FALSE(engine::Settings::HasKey(GreedDialogue::PurchasedKey));
    EXPECT_EQ(points->CoinCount, 2);
    lord->Destroy();
    driver_->RunFrames(1);

    // Without gold the buy button does nothing; with it, a coin buys the lines for good.
    recorder->lines.clear();
    GreedEnemy* broke = Lord(0);
    appear = host->StartRoutine(broke->Appear());
    driver_->RunFrames(3);
    broke->PurchaseDialogue();
    EXPECT_TRUE(GreedCanvas::Shown(broke->dialogue.purchaseDialogueBox));
    EXPECT_FALSE(engine::Settings::HasKey(GreedDialogue::PurchasedKey));
    // Six coins less the price of one leave 5, and that is the sum the meeting goes by: the Lord
    // met with 0 gold now speaks his rich script.
    points->AddCoins(6);
    broke->PurchaseDialogue();
    EXPECT_EQ(points->CoinCount, 5);
    EXPECT_EQ(engine::Settings::GetInt(GreedDialogue::PurchasedKey, 0), 1);
    ASSERT_TRUE(driver_->RunUntil([&] { return !appear.IsRunning(); }, 3000));
    const std::vector<std::string> rich = Texts(Enemy::Script("Dialogue/Greed/FirstRich", ""));
    ASSERT_EQ(recorder->lines.size(), 1u) << "with 5 gold after the purchase, the one polite line";
    EXPECT_EQ(recorder->lines[0].text, "Pleased to meet you.");
    // Checks the authored script as well as the shown line, so a change in either one is noticed.
    EXPECT_EQ(rich[0], "Pleased to meet you.");
    EXPECT_EQ(engine::Settings::GetInt(GreedEnemy::MetKey, 0), 1);
    broke->Destroy();
    driver_->RunFrames(1);

    // The CEO sells the same dialogue under the same key: bought once, neither offers it again.
    recorder->lines.clear();
    // Neither Decline nor PurchaseDialogue is called this time. The stored key alone has to let
    // the CEO reach the end of his seven real lines.
    CEOOfHellEnemy* ceo = CEO(1);
    ASSERT_TRUE(RunToEnd(ceo->Appear(), 3000));
    EXPECT_EQ(recorder->lines.size(), 7u);
    EXPECT_NE(recorder->lines[0].text, "[INSUFFICIENT FUNDS FOR DIALOGUE]");
    EXPECT_EQ(engine::Settings::GetInt(CEOOfHellEnemy::MetKey, 0), 1);
    ceo->Destroy();
}

// The price starts from half the gold spent, rounded down. For 37 that is 18: four times 18 gives
// the 72 Albedo or souls, and half of 18 gives 9%, a multiplier of 1.09. A single coin spent
// halves to 0 and costs nothing.
TEST_F(GreedLordsTest, TheCEOPricesHisChallengesFromTheGoldSpentInTheRun) {
    struct Case {
        int spent;
        std::vector<std::string> buttons;
        float multiplier;
    };
    const Case cases[] = {
        {37, {"Lose 72 Albedo Every Turn", "Lose 72 Souls Every Second", "+9% Resistance"}, 1.09f},
        {0, {"Lose 0 Albedo Every Turn", "Lose 0 Souls Every Second", "+0% Resistance"}, 1.0f},
        {1, {"Lose 0 Albedo Every Turn", "Lose 0 Souls Every Second", "+0% Resistance"}, 1.0f},
        {100, {"Lose 200 Albedo Every Turn", "Lose 200 Souls Every Second", "+25% Resistance"}, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spent);
        points->GoldSpent = c.spent;
        CEOOfHellEnemy* ceo = CEO(2);
        StartPlayerTurn(1);
        EXPECT_TRUE(GreedCanvas::Shown(ceo->challengeBox));
        EXPECT_EQ(Locks(), 1);
        EXPECT_EQ(ceo->challengeValue, c.spent / 2);
        EXPECT_EQ(ceo->subtitleText->Text(),
                  "You have spent " + std::to_string(c.spent) + " gold since your journey into Hell began.");
        EXPECT_EQ(ceo->challenge1Text->Text(), c.buttons[0]);
        EXPECT_EQ(ceo->challenge2Text->Text(), c.buttons[1]);
        EXPECT_EQ(ceo->challenge3Text->Text(), c.buttons[2]);
        EXPECT_FLOAT_EQ(CEOOfHellEnemy::ResistanceMultiplier(ceo->challengeValue), c.multiplier);
        // Spending later in the encounter leaves the price alone.
        points->GoldSpent += 50;
        // With 37 spent, the extra 50 would make the price 87 / 2 = 43 if it were read again at
        // this turn; it has to stay 18.
        StartPlayerTurn(2);
        EXPECT_EQ(ceo->challengeValue, c.spent / 2);

        ceo->ConfirmChallenge();
        EXPECT_TRUE(GreedCanvas::Shown(ceo->challengeBox)) << "nothing picked: the box stays, input locked";
        // Still one lock although a second turn has started with the box open, so the repeated
        // turn must not add another.
        EXPECT_EQ(Locks(), 1);
        ceo->SelectChallenge(CEOOfHellEnemy::AlbedoLoss);
        EXPECT_TRUE(GreedCanvas::Shown(ceo->confirmButton));
        ceo->ConfirmChallenge();
        EXPECT_FALSE(GreedCanvas::Shown(ceo->challengeBox));
        EXPECT_EQ(Locks(), 0);
        EXPECT_EQ(ceo->activeChallenge.activeChallengeText->Text(), "Challenge");
        EXPECT_EQ(ceo->activeChallenge.activeChallengeDesc->Text(), "Lose X Albedo at the end of every turn.");
        ceo->Destroy();
        driver_->RunFrames(1);
    }
}

// Keeps a piece moving on the spot: its velocity flips every step.
class Jiggle : public engine::Component {
public:
    // A handle, so a piece that has gone reads as null and the step is skipped. The test also
    // clears it to stop the motion.
    engine::Handle<Piece> piece;
    float sign = 1.0f;
    // The velocity is set anew each physics step, so the piece cannot come to rest. The steps of
    // +0.6 and -0.6 cancel out, which keeps it near its place while the board counts as moving.
    void FixedUpdate() override {
        if (Piece* p = piece.Get()) p->RB->SetVelocity(glm::vec3(0.6f * sign, 0.0f, 0.0f));
        sign = -sign;
    }
};

// Three blocks, one handicap each, with a CEO of their own. All use 37 gold spent, hence 72
// Albedo, 72 souls or a multiplier of 1.09.
TEST_F(GreedLordsTest, EachHandicapBurdensThePhaseTwoRound) {
    // Albedo at every player turn end, the last included, and never below 1.
    {
        CEOOfHellEnemy* ceo = CEO(2);
        // Set after the CEO is made but before the first turn, which is when the price is taken.
        points->GoldSpent = 37;
        StartPlayerTurn(1);
        ceo->SelectChallenge(CEOOfHellEnemy::AlbedoLoss);
        ceo->ConfirmChallenge();
        // Brings Albedo to exactly 100, so the first turn end leaves 100 - 72 = 28. The second
        // would give -44 and is held at 1.
        points->AddAlbedo(100.0f - points->AlbedoCount);
        EndPlayerTurn(1);
        EXPECT_FLOAT_EQ(points->AlbedoCount, 28.0f);
        TurnArgs enemyTurn;
        enemyTurn.TurnOwner = ceo;
        EventManager::TurnEnded.Raise(enemyTurn);
        EXPECT_FLOAT_EQ(points->AlbedoCount, 28.0f) << "the enemy's turns cost nothing";
        EndPlayerTurn(2, true);
        EXPECT_FLOAT_EQ(points->AlbedoCount, 1.0f);
        ceo->Destroy();
        driver_->RunFrames(1);
    }
    // Souls for every second of movement after the round's first shot.
    {
        CEOOfHellEnemy* ceo = CEO(2);
        points->GoldSpent = 37;
        StartPlayerTurn(1);
        ceo->SelectChallenge(CEOOfHellEnemy::SoulsLoss);
        ceo->ConfirmChallenge();
        points->AddSouls(1000.0f - points->SoulCount);
        Piece* mover = MakePiece(ceo, {0.4f, 0.4f}, glm::vec3(0.0f), false);
        auto* jiggle = scene().CreateObject("Jiggle")->AddComponent<Jiggle>();
        jiggle->piece = mover;
        // 75 frames are 1.5 s, more than the second that costs souls, so an unchanged count shows
        // that movement before the first shot is not timed.
        driver_->RunFrames(75);
        ASSERT_EQ(board->BoardState, BoardState::PIECES_MOVING);
        EXPECT_FLOAT_EQ(points->SoulCount, 1000.0f) << "nothing before the first shot";
        Piece* opus = FireOpus();
        // Only one full second fits in 1.2 s, so souls drop once, from 1000 to 928. The rest stays
        // in the CEO's timer.
        driver_->RunFrames(60);  // 1.2 s
        EXPECT_FLOAT_EQ(points->SoulCount, 928.0f);
        // The handle is cleared before the velocity, or the next step would set the piece moving
        // again. The five frames after it let the board settle before the timer is read.
        jiggle->piece = nullptr;
        mover->RB->SetVelocity(glm::vec3(0.0f));
        driver_->RunFrames(5);
        const float kept = ceo->timer;
        EXPECT_GT(kept, 0.0f);
        // Two seconds of stillness, enough for two more charges if the timer ran on. It must be
        // neither advanced nor reset.
        driver_->RunFrames(100);
        EXPECT_FLOAT_EQ(points->SoulCount, 928.0f) << "nothing while the board is still";
        EXPECT_FLOAT_EQ(ceo->timer, kept) << "the timer waits for the next movement";
        ceo->Destroy();
        opus->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
        mover->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
        driver_->RunFrames(2);
    }
    // A heavier Opus at the first shot of this round and of every later one, the soul phase's too.
    {
        CEOOfHellEnemy* ceo = CEO(2);
        points->GoldSpent = 37;
        StartPlayerTurn(1);
        ceo->SelectChallenge(CEOOfHellEnemy::Resistance);
        ceo->ConfirmChallenge();
        Piece* opus = FireOpus();
        ASSERT_EQ(opus->Parameters->ResistanceMultipliers.size(), 1u);
        EXPECT_FLOAT_EQ(opus->Parameters->ResistanceMultipliers[0], 1.09f);
        EXPECT_FLOAT_EQ(opus->Parameters->Resistance, 1.09f * opus->Parameters->baseInternalResistance);
        // The same Opus fired again in the round keeps a single entry; a second one would multiply
        // its resistance by 1.09 twice.
        FireOpus(opus);
        EXPECT_EQ(opus->Parameters->ResistanceMultipliers.size(), 1u) << "once a round";
        // The round's clean-up takes the Opus with the board.
        scene().Destroy(opus->gameObject());
        driver_->RunFrames(2);
        // The phase is moved on by hand, with no new turn and no new pick: the handicap chosen in
        // phase two must reach the next Opus by itself.
        ceo->currentPhase = 3;
        Piece* next = FireOpus();
        ASSERT_EQ(next->Parameters->ResistanceMultipliers.size(), 1u);
        EXPECT_FLOAT_EQ(next->Parameters->ResistanceMultipliers[0], 1.09f);
        ceo->Destroy();
        next->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
        driver_->RunFrames(2);
    }
}

// Plays the soul phase twice, first refusing the fee and then paying it. PurchaseSoul(1) is the
// attempt to buy and PurchaseSoul(0) the refusal.
TEST_F(GreedLordsTest, TenGoldTakesTheSoulPhaseWallAwayAndWhoDoesNotPayHearsTheFourPartingLines) {
    engine::Settings::SetInt(GreedDialogue::PurchasedKey, 1);
    CEOOfHellEnemy* ceo = CEO(2);
    ceo->dialogue.dialoguePurchased = true;
    // Running the real phase change from 2 to 3 is what puts up the wall; setting currentPhase
    // alone would not.
    ASSERT_TRUE(RunToEnd(ceo->IncreasePhase(), 3000));
    ASSERT_EQ(ceo->CurrentPhase(), 3);
    ASSERT_TRUE(ceo->wall);
    EXPECT_EQ(ceo->wall->name, "CEOWall");
    StartPlayerTurn(1);
    EXPECT_TRUE(GreedCanvas::Shown(ceo->buySoulBox));
    EXPECT_EQ(Locks(), 1);
    points->AddCoins(9 - points->CoinCount);
    // A try with too little gold must change nothing: the purse keeps its 9, the wall stands, and
    // the box remains open so the player can still decline.
    ceo->PurchaseSoul(1);
    EXPECT_TRUE(GreedCanvas::Shown(ceo->buySoulBox)) << "9 gold is not enough";
    EXPECT_EQ(points->CoinCount, 9);
    EXPECT_TRUE(ceo->wall->ActiveSelf());
    ceo->PurchaseSoul(0);
    EXPECT_FALSE(GreedCanvas::Shown(ceo->buySoulBox));
    EXPECT_EQ(Locks(), 0);
    EXPECT_TRUE(ceo->wall->ActiveSelf()) << "declined: the wall stays";

    recorder->lines.clear();
    std::vector<std::string> heard;
    Piece* opus = nullptr;
    // The first pass makes the Opus and the later four fire it again. There are four parting
    // lines, so the fifth shot checks that they neither repeat nor start over.
    for (int shot = 0; shot < 5; ++shot) {
        opus = FireOpus(opus);
        driver_->RunFrames(30);
        const std::vector<std::string> lines = SmallLines();
        // A silent shot is stored as an empty string, which keeps the list aligned with the shots.
        // Clearing the recorder afterwards stops a line from being counted for the next shot.
        heard.push_back(lines.empty() ? "" : lines.back());
        recorder->lines.clear();
    }
    const std::vector<std::string> want = {"In business, it does not matter what your name is.",
                                           "Nor what your game is.", "What matters is whether you can move to it.",
                                           "Goodbye, alchemist.", ""};
    EXPECT_EQ(heard, want);
    ceo->Destroy();
    opus->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    driver_->RunFrames(2);

    // Paid: the wall goes, the fee is taken, and no parting line comes.
    CEOOfHellEnemy* paid = CEO(2);
    ASSERT_TRUE(RunToEnd(paid->IncreasePhase(), 3000));
    StartPlayerTurn(1);
    // Exactly the fee, so the purse ends at 0 and shows that 10 is enough as well as what is
    // taken.
    points->AddCoins(10 - points->CoinCount);
    paid->PurchaseSoul(1);
    EXPECT_EQ(points->CoinCount, 0);
    EXPECT_EQ(Locks(), 0);
    EXPECT_TRUE(paid->paidFee);
    // Paying switches the wall off but does not destroy it, so the handle must still be valid
    // before its state is read.
    ASSERT_TRUE(paid->wall);
    EXPECT_FALSE(paid->wall->ActiveSelf());
    recorder->lines.clear();
    Piece* second = FireOpus();
    driver_->RunFrames(30);
    // Looks for the parting lines by their text instead of expecting silence, so a different line
    // would not fail the test.
    for (const std::string& line : SmallLines())
        for (const char* parting : CEOOfHellEnemy::PartingLines) EXPECT_NE(line, parting);
    paid->Destroy();
    second->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
}

TEST_F(GreedLordsTest, AShortListOfChallengesOffersWhatThereIsAndAPickWithoutTheLordTakesNothing) {
    // Made without the template so that its list can be replaced before Init, which turns the
    // names into challenges. The unknown name is dropped, leaving one, and the two spare options
    // are switched off instead of being shown empty.
    GreedEnemy* lord = MakeEnemy<GreedEnemy>();
    lord->authoredLists[GreedEnemy::ChallengesField] = {"PennyCollectorChallenge", "NoSuchChallenge"};
    lord->Init();
    ASSERT_EQ(lord->greedChallenges.size(), 1u);
    EXPECT_TRUE(lord->challengeOptions[0]->gameObject()->ActiveSelf());
    EXPECT_FALSE(lord->challengeOptions[1]->gameObject()->ActiveSelf());
    EXPECT_FALSE(lord->challengeOptions[2]->gameObject()->ActiveSelf());
    lord->Destroy();
    driver_->RunFrames(1);

    // Another enemy's encounter: an option left over from a box picks nothing.
    auto* stray = scene().CreateObject("Stray")->AddComponent<GreedChallengeOption>();
    stray->SetChallengeAsset(ChallengeAsset::Find("PennyCollectorChallenge"));
    // The CEO is the enemy here, so the option's Select finds no Lord of Greed to tell, and the
    // CEO's own choice must stay unset.
    CEOOfHellEnemy* ceo = CEO(1);
    stray->Select();
    EXPECT_EQ(ceo->challengeID, CEOOfHellEnemy::NoChallenge);
    ceo->Destroy();
}

// Both pieces start 0.6 in front of the bumper and head straight for it at speed 2. Their offsets
// of 0.2 to either side lie within its half width of 0.3, so both hit it.
TEST_F(GreedLordsTest, TheBumperCountsOnlyTheOpussHits) {
    engine::GameObject* object = scene().CreateObject("Bumper");
    object->transform().SetPosition(glm::vec3(0.0f, Height(), 0.3f));
    object->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.6f, 0.2f, 0.1f));
    auto* bumper = object->AddComponent<GreedBumper>();
    int raised = 0;
    // Counts the event separately from Hits, so the test can tell that one counted hit raises
    // BumperHit exactly once.
    bumper->BumperHit.Subscribe(engine::ListenerKey(&raised), [&raised](GreedBumper&) { ++raised; });
    Piece* other = MakePiece(player, {0.2f, -0.3f}, glm::vec3(0.0f, 0.0f, 2.0f));
    driver_->RunFrames(40);
    EXPECT_EQ(bumper->Hits, 0) << "a plain piece bounces off uncounted";
    Piece* opus = MakePiece(player, {-0.2f, -0.3f}, glm::vec3(0.0f, 0.0f, 2.0f), false, true);
    driver_->RunFrames(40);
    // The plain piece is still on the board, so a total of 1 belongs to the Opus alone.
    EXPECT_EQ(bumper->Hits, 1);
    EXPECT_EQ(raised, 1);
    other->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    opus->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
}
