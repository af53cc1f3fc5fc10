/*
 * Checks the run's HUD by feeding it the way a match does, through the points counters, raised
 * events and queued keys, and then reading the labels, dots and icon slots. The fixture builds the
 * real HUD layout on a canvas, attaches it to the GameUI and keeps its points screen at hand.
 * Event handlers update the text at once, whereas the turn timer, the key handling and the text
 * wave need frames to run. Two plain tests need no scene: one for the choice of enemy portrait,
 * one for number and wave formatting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/HudLayout.h"
#include "engine/input/Input.h"
#include "engine/services/Mathf.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/ChallengeEnemy.h"
#include "game/enemies/WallEnemy.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/EnemyPortraits.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/LayerProgressText.h"
#include "game/presentation/PieceCircle.h"
#include "game/presentation/PointText.h"
#include "game/presentation/PointsScreen.h"
#include "game/presentation/Progress.h"
#include "tests/game/core/PieceFixture.h"

namespace {

// The run scene's HUD on the match of the piece fixture.
class HudTest : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        auto* canvas = scene().CreateObject("Canvas");
        // The canvas is inactive while the layout is built and attached, so GameUI already has its
        // references when activation wakes it.
        canvas->SetActive(false);
        const HudLayout hud = HudLayout::Build(scene(), canvas);
        ui = canvas->AddComponent<GameUI>();
        hud.AttachTo(*ui);
        canvas->SetActive(true);
        screen = ui->PointsScreen.Get();
        driver_->RunFrames(1);
    }
    // A missing label reads as a text that matches no expectation, so the check fails with a
    // message instead of dereferencing an empty handle.
    std::string Label(const engine::Handle<engine::Label>& l) const { return l ? l->Text() : "<none>"; }
    int LitDots() const {
        int lit = 0;
        for (const auto& dot : screen->pieceCircles) lit += dot->Activated() ? 1 : 0;
        return lit;
    }
    // Raises the event alone, without a match behind it, so only the listeners react.
    void StartRound() {
        RoundStartedArgs args;
        EventManager::RoundStarted.Raise(args);
    }
    // The event carries a real piece because the HUD tells the player's shots from the enemy's by
    // the piece's owner.
    void Fire(Owner* owner) {
        PieceFiredArgs args;
        args.Piece = MakePiece(owner, {0.0f, -1.0f});
        EventManager::PieceFired.Raise(args);
    }
    void EndTurn(Owner* owner) {
        TurnArgs args;
        args.TurnOwner = owner;
        EventManager::TurnEnded.Raise(args);
    }

    GameUI* ui = nullptr;
    PointsScreen* screen = nullptr;
};

}  // namespace

TEST_F(HudTest, TheRoundsCountersShowOnTheHudAsTheyChange) {
    ASSERT_TRUE(screen);
    screen->EnableScreen();
    ui->SetScoreNeeded(2'500'000.0f);
    points->AddSouls(30.0f);
    points->AddAlbedo(1.0f);
    points->AddRubedo(2.0f);
    points->AddCoins(250);
    EXPECT_EQ(ui->scoreNeeded->textValue, "2.5M");
    EXPECT_EQ(ui->soulText->textValue, "30");
    // These expectations are formatted from the live counters, so the test does not depend on
    // starting values or on how the final score is put together.
    EXPECT_EQ(ui->albedoText->textValue, PointText::AbbreviateInt(points->AlbedoCount));
    EXPECT_EQ(ui->productText->textValue, PointText::AbbreviateInt(points->GetFinalScore()));
    EXPECT_EQ(ui->coinText->textValue, PointText::AbbreviateInt(float(points->CoinCount)));
}

TEST_F(HudTest, ShotsDarkenTheDotsAndOnlyThePlayersTurnStopsTheTimer) {
    StartRound();
    EXPECT_EQ(LitDots(), 4);
    EXPECT_EQ(Label(screen->eliminationsText), "Eliminations: 0");
    EXPECT_EQ(Label(screen->resistanceText), "Resistance: ~");
    EXPECT_EQ(Label(screen->turnTimerText), "Turn Duration: 0.0s");

    Fire(enemy);  // not the player's: ignored
    EXPECT_EQ(LitDots(), 4);
    EXPECT_FALSE(screen->turnActive);

    Fire(player);
    EXPECT_EQ(LitDots(), 3);
    EXPECT_TRUE(screen->turnActive);
    // The first shot replaces the placeholder with full resistance, before any resistance event
    // has arrived.
    EXPECT_EQ(Label(screen->resistanceText), "Resistance: 100%");
    driver_->RunFrames(30);
    // The enemy's turn end must leave the timer running; only the owner of the shot being timed
    // stops it.
    EndTurn(enemy);
    EXPECT_TRUE(screen->turnActive);
    EndTurn(player);
    EXPECT_FALSE(screen->turnActive);
    const float shot = screen->turnTimer;
    EXPECT_GT(shot, 0.3f);
    // Ten more frames must not move a stopped timer, which is why the comparison is exact.
    driver_->RunFrames(10);
    EXPECT_EQ(screen->turnTimer, shot);
    EXPECT_EQ(Label(screen->turnTimerText), "Turn Duration: " + engine::Mathf::Format(shot, "0.0") + "s");

    ResistanceArgs slower;
    // 1.256 is 125.6 %, which the label rounds to 126 rather than cutting to 125.
    slower.Resistance = 1.256f;
    EventManager::PieceResistanceChanged.Raise(slower);
    EXPECT_EQ(Label(screen->resistanceText), "Resistance: 126%");
    PostEliminatedArgs out;
    EventManager::PostEliminated.Raise(out);
    EventManager::PostEliminated.Raise(out);
    EXPECT_EQ(Label(screen->eliminationsText), "Eliminations: 2");

    // One shot was fired before, so four more take the counter from 3 to -1. It may go below zero,
    // but the number of lit dots stops at 0.
    for (int shot = 0; shot < 4; ++shot) Fire(player);
    EXPECT_EQ(screen->piecesRemaining, -1);
    EXPECT_EQ(LitDots(), 0);
    StartRound();
    EXPECT_EQ(LitDots(), 4);
    EXPECT_EQ(Label(screen->eliminationsText), "Eliminations: 0");
}

TEST_F(HudTest, LeftAltSwapsThePointsForTheStatistics) {
    screen->EnableScreen();
    driver_->RunFrames(1);
    EXPECT_TRUE(screen->pointsObj->ActiveSelf());
    EXPECT_FALSE(screen->statsObj->ActiveSelf());
    // Queued input takes effect only as frames run. The statistics show just while the key is
    // held, so the release brings the points back.
    engine::Input::QueueKey(engine::KeyCode::LEFT_ALT, true);
    driver_->RunFrames(2);
    EXPECT_FALSE(screen->pointsObj->ActiveSelf());
    EXPECT_TRUE(screen->statsObj->ActiveSelf());
    engine::Input::QueueKey(engine::KeyCode::LEFT_ALT, false);
    driver_->RunFrames(2);
    EXPECT_TRUE(screen->pointsObj->ActiveSelf());
}

TEST_F(HudTest, ThePactSlotsShowTheHeldPactsButNotTheGenericOnes) {
    auto* pacts = scene().CreateObject("Pacts")->AddComponent<PactManager>();
    driver_->RunFrames(1);
    screen->EnableScreen();
    auto shown = [this] {
        std::vector<std::string> names;
        // Only active slots are read, in slot order. The result gives the order of the pacts
        // shown, but not which slot each one sits in.
        for (const auto& slot : screen->pactIcons)
            if (slot->gameObject()->ActiveSelf()) names.push_back(slot->ShownPact()->AssetReference->PactIdentifier);
        return names;
    };
    EXPECT_TRUE(shown().empty());
    const PactAsset* generic = nullptr;
    for (const PactAsset* asset : pacts->AvailablePacts())
        if (asset->HasTag(AbilityTag::GENERIC)) generic = asset;
    Pact* bonfire = pacts->AddPact(*pacts->FindAvailablePact("BonfirePact"));
    // The generic pact goes between the two others, so a slot wrongly given to it would show up in
    // the middle of the list. Without such an asset the expectation is the same.
    if (generic) pacts->AddPact(*generic);
    pacts->AddPact(*pacts->FindAvailablePact("AlmsPact"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"BonfirePact", "AlmsPact"}));
    EXPECT_EQ(screen->pactIcons[0]->pactNameText->Text(), "Bonfire");
    pacts->DestroyPact(bonfire);
    EXPECT_EQ(shown(), (std::vector<std::string>{"AlmsPact"}));
}

TEST(EnemyPortraitsTest, PlainChallengeAndWallEnemiesHaveTheirPortraitsAndEveryOtherTheBosss) {
    EnemyPortraits p;
    p.baseEnemy = std::make_shared<engine::Texture>(1, 1, std::vector<std::uint8_t>(4, 1));
    p.challengeEnemy = std::make_shared<engine::Texture>(1, 1, std::vector<std::uint8_t>(4, 2));
    p.bossEnemy = std::make_shared<engine::Texture>(1, 1, std::vector<std::uint8_t>(4, 3));
    // The portraits are compared by pointer, so each texture only has to be a distinct object. A
    // plain Enemy, and null as well, fall through to the boss portrait.
    BaseEnemy plain;
    ChallengeEnemy challenge;
    WallEnemy wall;
    Enemy boss;
    EXPECT_EQ(p.For(&plain), p.baseEnemy);
    EXPECT_EQ(p.For(&challenge), p.challengeEnemy);
    EXPECT_EQ(p.For(&wall), p.challengeEnemy);
    EXPECT_EQ(p.For(&boss), p.bossEnemy);
    EXPECT_EQ(p.For(nullptr), p.bossEnemy);
}

TEST(PointTextTest, ANewValuePopsAndRunsAWaveThroughItsCharacters) {
    // At a quarter turn the first character is at the crest; a half turn behind it the second is flat.
    EXPECT_EQ(PointText::WaveText("12", std::numbers::pi_v<float> / 2, 1.0f, std::numbers::pi_v<float> / 2, 30.0f),
              "<size=130%>1</size><size=100%>2</size>");
    EXPECT_EQ(PointText::AbbreviateNumber(12.5f), "12.5");
    EXPECT_EQ(PointText::AbbreviateNumber(1500.0f), "1.5k");
}

TEST_F(HudTest, ANegativeValueTurnsTheLabelRedForGood) {
    screen->EnableScreen();
    PointText* souls = ui->soulText.Get();
    souls->SetAmount(-3.0f, true);
    EXPECT_EQ(souls->text->color, glm::vec4(1.0f, 0.5f, 0.5f, 1.0f));
    // A later positive amount does not bring the old colour back.
    souls->SetAmount(4.0f, true);
    EXPECT_EQ(souls->text->color, glm::vec4(1.0f, 0.5f, 0.5f, 1.0f));
    // The wave runs, then the label keeps its last rich form and its resting scale.
    driver_->RunFrames(400);
    EXPECT_EQ(souls->text->Text(), "<size=100%>4</size>");
    EXPECT_FLOAT_EQ(souls->transform().LocalScale().x, 1.0f);
}
