/*
 * Plays the Didiv encounter on the match board and checks what it adds in each of its five phases:
 * restocks, zap auras, hurled pieces, a meter, pulses and the soul-phase ending. The tests seldom
 * play a real turn: they set the phase directly, raise events such as TurnStarted, PieceFired or
 * AuraEntered by hand, and read the enemy's own lists and counters afterwards. Those lists,
 * zapAuras and didivPieces, link the mechanics: a shot adds a piece with an aura, an aura entered
 * fills the meter, and an overfull meter sends pulses from the auras. Work that takes time, such
 * as pulses, summons and falling bodies, needs frames from the driver before its result can be
 * read.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/Aura.h"
#include "game/board/DontCollideWithOpus.h"
#include "game/board/GameBoardGenerator.h"
#include "game/content/RunContent.h"
#include "game/enemies/DidivEnemy.h"
#include "game/progression/StatsManager.h"
#include "engine/ui/Graphic.h"
#include "tests/game/enemies/LordFixture.h"

namespace {

class DidivEnemyTest : public LordFixture {
protected:
    // The templates must be registered before FromTemplate looks up the name, and the base set-up
    // must come first because the board and the points are used below. A fatal failure here skips
    // the test body but not TearDown.
    void SetUp() override {
        LordFixture::SetUp();
        RunContent::RegisterTemplates();
        didiv = FromTemplate<DidivEnemy>("Didiv");
        ASSERT_NE(didiv, nullptr);
        generator = board->Generator.Get();
        // Balances well above what the pulses take, so that a drain shows as its full difference.
        // The largest case below costs 300 souls and 45 albedo.
        points->SoulCount = 10'000.0f;
        points->AlbedoCount = 1'000.0f;
        points->RubedoCount = 1.0f;
    }
    void TearDown() override {
        // Null when the template could not be made. The enemy goes first, while the fixture's
        // board is still there.
        if (didiv) didiv->Destroy();
        LordFixture::TearDown();
    }

    // Straight to a phase, past the phase changes' lines.
    void EnterPhase(int phase) { didiv->currentPhase = phase; }

    // The two numbers of the position are the board's x and z; the height is not given here.
    Piece* Opus(glm::vec2 at, glm::vec3 velocity = glm::vec3(0.0f)) { return MakePiece(player, at, velocity, false, true); }

    // Raises the event and nothing more: the Opus gets no velocity from it, so a test can fire the
    // same resting piece several times.
    void Fire(Piece* opus) {
        PieceFiredArgs fired;
        fired.Piece = opus;
        EventManager::PieceFired.Raise(fired);
    }

    // Reports an entry without any contact on the board, so the piece may lie anywhere and the
    // same entry can be repeated at will.
    void Enter(Aura* aura, Piece* piece) {
        AuraArgs args;
        args.Aura = aura;
        args.EventPiece = piece;
        EventManager::AuraEntered.Raise(args);
    }

    // Runs frames until no pulse is pending; false when some are still pending after 300 frames.
    bool PulsesDone() { return driver_->RunUntil([this] { return generator->ImpendingPulses == 0; }, 300); }

    DidivEnemy* didiv = nullptr;
    GameBoardGenerator* generator = nullptr;
};

TEST_F(DidivEnemyTest, ItsTemplateNamesItsPortraitPiecesAndFivePhases) {
    EXPECT_EQ(didiv->PhaseCount, 5);
    EXPECT_EQ(didiv->Type, EnemyType::DIDIV);
    EXPECT_TRUE(didiv->IsBoss);
    EXPECT_EQ(didiv->SoulPhase(), 5);
    EXPECT_EQ(didiv->GetEnemyName(), "Didiv");
    for (int phase = 1; phase <= 5; ++phase)
        EXPECT_EQ(didiv->GetEnemyDescription(phase), "You are going to regret this.");
    EXPECT_EQ(didiv->Authored("didivIdle"), "Portraits/DidivIdle");
    // Fatal when missing, because the next check goes through it.
    ASSERT_TRUE(didiv->didivMeter);
    EXPECT_FALSE(didiv->didivMeter->ActiveSelf()) << "the meter waits for phase 2";
    EXPECT_TRUE(didiv->didivCanvas);
}

TEST_F(DidivEnemyTest, ThePreludeAndThePhasesComeInOrder) {
    // With a single name to draw from, the line that names a devil has a known text.
    resources->DevilNames = {"Mephisto"};
    ASSERT_TRUE(RunToEnd(didiv->Appear()));
    EXPECT_FALSE(didiv->wall) << "no random wall";
    // Fatal, because the fourth line is read by its index next.
    ASSERT_EQ(recorder->lines.size(), 5u);
    EXPECT_EQ(recorder->lines[3].text, "Mephisto is no more than a puppet.");
    for (const ShownLine& line : recorder->lines) EXPECT_TRUE(line.fullscreen);

    // At each phase change one line; the meter is up from phase 2 to phase 4, the soul phase has its wall.
    struct Step {
        int phase;
        const char* script;
        bool meter;
        bool wall;
    };
    // The rows must stay in this order: the loop never sets a phase, so each IncreasePhase goes on
    // from the phase the row before left, 1 to 2 up to 4 to 5.
    const Step steps[] = {{2, "WarningShot", true, false},
                          {3, "TheOpus", true, false},
                          {4, "NoMoreRestraint", true, false},
                          {5, "StillInHell", false, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.script);
        // A half-full meter, so that the zero checked after the change can only come from a reset.
        didiv->zapAmount = 50.0f;
        const std::size_t before = recorder->lines.size();
        ASSERT_TRUE(RunToEnd(didiv->IncreasePhase()));
        EXPECT_EQ(didiv->CurrentPhase(), s.phase);
        ASSERT_EQ(recorder->lines.size(), before + 1);
        // The expected text is read from the same script the enemy speaks from, so a rewording of
        // the content does not break the test. Each script must hold exactly one message.
        const auto script = Enemy::Script(std::string(DidivEnemy::DialogueFolder) + s.script, "");
        ASSERT_EQ(script.size(), 1u);
        EXPECT_EQ(recorder->lines.back().text, script[0].Message);
        EXPECT_EQ(didiv->didivMeter->ActiveSelf(), s.meter);
        EXPECT_EQ(bool(didiv->wall), s.wall);
        EXPECT_FLOAT_EQ(didiv->zapAmount, 0.0f) << "each phase starts with an empty meter";
        EXPECT_FLOAT_EQ(didiv->fillImage->fillAmount, 0.0f);
    }
    EXPECT_TRUE(didiv->InSoulPhase());
}

// Each case starts from empty lists and an empty board, then gets two rounds of a player's turn
// followed by a shot, so the expected counts are totals of both rounds.
TEST_F(DidivEnemyTest, EachPhaseBringsItsOwnPressureAtThePlayersTurn) {
    struct Case {
        int phase;
        bool restock;
        std::size_t zapAuras;  // after two player turns
        std::size_t pieces;    // after two Opus shots
    };
    // Phases 2 and 4 place two free auras a turn, phases 3 and 4 add one piece with its own aura a
    // shot. Phase 4 therefore ends with 2 x 2 + 2 = 6 auras and 2 pieces, phase 3 with 2 and 2.
    const Case cases[] = {{1, true, 0, 0}, {2, true, 4, 0}, {3, true, 2, 2}, {4, true, 6, 2}, {5, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        EnterPhase(c.phase);
        didiv->zapAuras.clear();
        didiv->didivPieces.clear();
        board->EmptyBoard();
        Piece* opus = Opus({0.0f, -0.9f});
        for (int turn = 2; turn <= 3; ++turn) {
            TurnArgs start = PlayerTurn(turn);
            EventManager::TurnStarted.Raise(start);
            Fire(opus);
        }
        // A restock shows either as a summon still pending or as pieces already on the board. The
        // hurled pieces belong to the enemy too, so only a surplus over didivPieces counts as
        // restocked.
        EXPECT_EQ(generator->ImpendingSummons > 0 || board->GetPieces(didiv).size() > didiv->didivPieces.size(),
                  c.restock);
        EXPECT_EQ(didiv->zapAuras.size(), c.zapAuras);
        EXPECT_EQ(didiv->didivPieces.size(), c.pieces);
        driver_->RunFrames(2);
        // The handles may have emptied during the frames above, and an aura carried by a piece is
        // left out: the drift speed is checked on the free ones alone.
        for (const auto& handle : didiv->zapAuras)
            if (Aura* aura = handle.Get(); aura && !aura->attachedPiece) {
                EXPECT_TRUE(aura->Moving);
                EXPECT_FLOAT_EQ(aura->Speed, DidivEnemy::ZapAuraSpeed);
                EXPECT_FLOAT_EQ(aura->AuraRadius(), DidivEnemy::ZapAuraRadius);
            }
        // A turn that is not the player's brings nothing.
        TurnArgs enemyTurn;
        enemyTurn.TurnOwner = didiv;
        // Taken just before the raise, so the comparison holds whatever number of auras this phase
        // has gathered.
        const std::size_t auras = didiv->zapAuras.size();
        EventManager::TurnStarted.Raise(enemyTurn);
        EXPECT_EQ(didiv->zapAuras.size(), auras);
        driver_->RunFrames(3);
    }
}

TEST_F(DidivEnemyTest, ItsPiecesPassThroughTheOpusCarryAZapAuraAndAreAllHurledAtEachShot) {
    EnterPhase(3);
    Piece* opus = Opus({0.0f, -0.9f});
    Fire(opus);
    // The second shot adds a piece and must also send the first one off again, which is why both
    // are checked for full speed below. No frame runs in between, so nothing has slowed them yet.
    Fire(opus);
    ASSERT_EQ(didiv->didivPieces.size(), 2u);
    for (const auto& handle : didiv->didivPieces) {
        Piece* piece = handle.Get();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->Parameters->Owner.Get(), static_cast<Owner*>(didiv));
        EXPECT_FALSE(piece->Parameters->DiesOffBoard);
        EXPECT_NE(piece->gameObject()->GetComponent<DontCollideWithOpus>(), nullptr);
        EXPECT_FALSE(piece->RB->IsKinematic());
        EXPECT_NEAR(glm::length(piece->RB->Velocity()), DidivEnemy::PieceSpeed, 1e-3f) << "every piece, old and new";
        bool carried = false;
        // An aura counts as carried when its attachedPiece is this very piece; entries whose aura
        // is gone are skipped.
        for (const auto& aura : didiv->zapAuras) carried = carried || (aura && aura->attachedPiece.Get() == piece);
        EXPECT_TRUE(carried);
    }
    // One that fell off the table is out of play: it is not sent off again and does not hold the turn.
    Piece* fallen = didiv->didivPieces[0].Get();
    driver_->RunFrames(1);  // it is put down at the next step
    // Without the constraints the body is free to leave the plane and drop once it is beyond the
    // floor.
    fallen->RB->SetConstraints(engine::RigidbodyConstraints::NONE);  // thrown off the board's plane
    fallen->RB->SetVelocity(glm::vec3(0.0f));
    fallen->RB->SetPosition(glm::vec3(3.0f, Height(), 0.0f));  // past the table's floor
    // Waits for the fall itself, since being below FloorHeight is what takes the piece out of
    // play; being beside the table is not enough.
    ASSERT_TRUE(driver_->RunUntil([&] { return fallen->transform().Position().y < Piece::FloorHeight; }, 300));
    driver_->RunFrames(2);
    // This shot adds a third piece. The fallen one stays in the list, hence the size of 3 below,
    // but is left at rest.
    Fire(opus);
    driver_->RunFrames(1);
    EXPECT_EQ(fallen->Parameters->PieceState, PieceState::STATIONARY);
    EXPECT_EQ(fallen->RB->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(didiv->didivPieces.size(), 3u);

    // A piece that is not the Opus fires nothing.
    PieceFiredArgs other;
    // It belongs to the enemy, so this also shows that the enemy's own pieces do not set off
    // another throw.
    other.Piece = MakePiece(didiv, {0.5f, 0.5f});
    EventManager::PieceFired.Raise(other);
    EXPECT_EQ(didiv->didivPieces.size(), 3u);
}

// The wall handler answers through the event's arguments: it replaces NewVelocity while the Opus
// is moving and leaves it alone once the Opus is stationary.
TEST_F(DidivEnemyTest, AWallSendsItsPiecesOffAgainOnlyWhileTheShotIsUnderWayAndThenTheyComeToRest) {
    EnterPhase(3);
    game->TurnActive = true;
    Piece* opus = Opus({0.0f, -0.9f}, glm::vec3(0.0f, 0.0f, 2.0f));
    Fire(opus);
    ASSERT_EQ(didiv->didivPieces.size(), 1u);
    Piece* piece = didiv->didivPieces[0].Get();

    WallHitArgs hit;
    hit.Piece = piece;
    // Far from PieceSpeed on purpose, so that a replaced velocity can be told from an untouched
    // one.
    hit.NewVelocity = glm::vec3(0.5f, 0.0f, 0.0f);
    opus->Parameters->PieceState = PieceState::MOVING;
    EventManager::WallHit.Raise(hit);
    EXPECT_NEAR(glm::length(hit.NewVelocity), DidivEnemy::PieceSpeed, 1e-3f) << "the bounce is overwritten";
    // The first raise has overwritten this field, so it is set again before the second.
    hit.NewVelocity = glm::vec3(0.5f, 0.0f, 0.0f);
    opus->Parameters->PieceState = PieceState::STATIONARY;
    EventManager::WallHit.Raise(hit);
    EXPECT_EQ(hit.NewVelocity, glm::vec3(0.5f, 0.0f, 0.0f)) << "after the shot the bounce stands";

    // On real bodies inside the ring wall: sent off at full speed at every wall, it would never stop.
    ASSERT_TRUE(driver_->RunUntil([&] { return opus->Parameters->PieceState == PieceState::STATIONARY; }, 1000));
    // Up to 1500 frames for all bodies to come to rest; a piece sent off afresh at each bounce
    // would use them up and fail here.
    EXPECT_TRUE(driver_->RunUntil([&] { return board->BoardState == BoardState::PIECES_STATIONARY; }, 1500))
        << "the board settles and the turn can end";
    game->TurnActive = false;
}

// The meter adds a fixed amount for each entry into an aura listed in zapAuras, shows a hundredth
// of it as the fill, and fires and empties once the sum is over 100.
TEST_F(DidivEnemyTest, TheZapMeterFillsByPhaseAndFiresOnlyAboveAHundred) {
    EnterPhase(2);
    Aura* zap = generator->CreateAura(nullptr, DidivEnemy::ZapAuraRadius, AuraKind::ZAP).Get();
    // Of the same kind and size as the first, but left out of zapAuras. That makes membership of
    // the list the one difference the next check can rest on.
    Aura* other = generator->CreateAura(nullptr, DidivEnemy::ZapAuraRadius, AuraKind::ZAP).Get();
    didiv->zapAuras.emplace_back(zap);
    Piece* piece = MakePiece(didiv, {0.5f, 0.0f});
    Enter(other, piece);
    EXPECT_FLOAT_EQ(didiv->zapAmount, 0.0f) << "only its own auras count";

    struct Case {
        int phase;
        float per;
    };
    // From 10 the meter goes to 13 with a fill of 0.13 in phases 1 to 3, and to 11 with 0.11 in
    // phases 4 and 5.
    for (const Case& c : {Case{1, 3.0f}, Case{2, 3.0f}, Case{3, 3.0f}, Case{4, 1.0f}, Case{5, 1.0f}}) {
        EnterPhase(c.phase);
        didiv->zapAmount = 10.0f;
        Enter(zap, piece);
        EXPECT_FLOAT_EQ(didiv->zapAmount, 10.0f + c.per) << "phase " << c.phase;
        EXPECT_FLOAT_EQ(didiv->fillImage->fillAmount, (10.0f + c.per) / 100.0f);
    }

    // Phase 4 adds one at a time, so 99 lands on exactly 100 and the next entry makes 101. In
    // phase 3 the step from 99 would go to 102 and miss the boundary.
    EnterPhase(4);
    didiv->zapAmount = 99.0f;
    Enter(zap, piece);
    EXPECT_FLOAT_EQ(didiv->zapAmount, 100.0f) << "exactly full does not fire";
    EXPECT_EQ(generator->ImpendingPulses, 0);
    Enter(zap, piece);
    EXPECT_FLOAT_EQ(didiv->zapAmount, 0.0f);
    EXPECT_FLOAT_EQ(didiv->fillImage->fillAmount, 0.0f);
    EXPECT_EQ(generator->ImpendingPulses, 2) << "the centre and the one aura";
    EXPECT_TRUE(PulsesDone());
}

TEST_F(DidivEnemyTest, ItsPulsesDrainPointsByPhase) {
    // A piece and the Opus beside each of three zap-aura spots, far apart, and the meter about to overflow.
    struct Case {
        int phase;
        float soulsLost;   // per piece reached
        float albedoLost;  // by the Opus
    };
    const Case cases[] = {{2, 50.0f, 15.0f}, {3, 150.0f, 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        EnterPhase(c.phase);
        board->EmptyBoard();
        didiv->zapAuras.clear();
        didiv->didivPieces.clear();
        driver_->RunFrames(2);
        // About 0.85 from the centre. The totals below count one payment for each piece, so the
        // spot has to lie beyond the reach of the pulse from the centre.
        const glm::vec3 at(0.6f, 0.0f, 0.6f);
        Piece* target = MakePiece(didiv, {at.x + 0.05f, at.z});
        Piece* opus = Opus({at.x - 0.05f, at.z});
        // In phase 2 the aura lies free on the spot. In phase 3 a piece of the enemy carries it
        // and stands within the pulse itself, which makes it a second payer.
        if (c.phase == 2) {
            Aura* zap = generator->CreateAura(nullptr, DidivEnemy::ZapAuraRadius, AuraKind::ZAP).Get();
            zap->transform().SetPosition(at);
            didiv->zapAuras.emplace_back(zap);
        } else {
            Piece* own = MakePiece(didiv, {at.x, at.z + 0.05f});
            didiv->didivPieces.emplace_back(own);
            didiv->zapAuras.emplace_back(generator->CreateAura(own, DidivEnemy::ZapAuraRadius, AuraKind::ZAP));
        }
        // New pieces are put down at the next step, so frames must pass before the balances are
        // read and the meter fires.
        driver_->RunFrames(2);
        const float souls = points->SoulCount;
        const float albedo = points->AlbedoCount;
        // Exactly full does not fire yet; the entry below adds 3 and takes it to 103.
        didiv->zapAmount = 100.0f;
        Enter(didiv->zapAuras[0].Get(), target);
        ASSERT_TRUE(PulsesDone());
        const int piecesReached = c.phase == 2 ? 1 : 2;  // its own piece pays too
        // Phase 2 takes 50 x 1 = 50 souls and phase 3 takes 150 x 2 = 300. The Opus costs albedo
        // instead, and only once.
        EXPECT_FLOAT_EQ(points->SoulCount, souls - c.soulsLost * float(piecesReached));
        EXPECT_FLOAT_EQ(points->AlbedoCount, albedo - c.albedoLost);
        EXPECT_TRUE(opus->IsAlive());
    }
}

TEST_F(DidivEnemyTest, TheCentrePulsesEveryThreeSecondsOfMovementInPhasesOneAndFour) {
    // Each frame is set up as a moving board in an active turn; the board settles its state every frame.
    auto move = [this](float seconds) {
        const int frames = int(std::lround(seconds / engine::Time::DeltaTime()));
        int pulses = 0;
        for (int i = 0; i < frames; ++i) {
            board->BoardState = BoardState::PIECES_MOVING;
            const float before = didiv->timer;
            didiv->Update();
            if (didiv->timer < before) ++pulses;
        }
        return pulses;
    };
    ASSERT_GT(engine::Time::DeltaTime(), 0.0f);
    game->TurnActive = true;
    EnterPhase(1);
    EXPECT_EQ(move(2.0f), 0);
    game->TurnActive = false;
    EXPECT_EQ(move(5.0f), 0) << "no turn in progress";
    game->TurnActive = true;
    // 2.0 seconds from before and 1.05 now make 3.05; the small surplus keeps rounding to whole
    // frames from ending just short of three. The 5 idle seconds in between add nothing.
    EXPECT_EQ(move(1.05f), 1) << "the count carries over between turns";
    EXPECT_EQ(generator->ImpendingPulses, 1);
    for (int phase : {2, 3, 5}) {
        EnterPhase(phase);
        EXPECT_EQ(move(4.0f), 0) << "phase " << phase;
    }
    const float kept = didiv->timer;
    EnterPhase(4);
    EXPECT_FLOAT_EQ(didiv->timer, kept) << "and between phases";
    EXPECT_EQ(move(3.0f), 1);
    // The count runs only in an active turn, so the frames spent waiting for the pulses cannot
    // start another one.
    game->TurnActive = false;
    EXPECT_TRUE(PulsesDone());
}

TEST_F(DidivEnemyTest, TheSoulPhaseEndsAtTheEndOfWhicheverTurnFindsNoPieceOfIts) {
    EnterPhase(5);
    TurnArgs first = PlayerTurn(1);
    EventManager::TurnStarted.Raise(first);
    // The summon takes some frames to land, so the test waits for the piece before it ends any
    // turn.
    ASSERT_TRUE(driver_->RunUntil([&] { return !board->GetPieces(didiv).empty(); }, 50)) << "the soul piece";
    EXPECT_FALSE(board->GetPieces(didiv).front()->Parameters->IsOrdained()) << "not Ordained";
    // Any number but zero would do: ending the round sets both counts to 0, and that has to be
    // visible.
    game->PlayerPiecesLeft = game->EnemyPiecesLeft = 3;
    TurnArgs enemyTurn;
    enemyTurn.TurnOwner = didiv;
    EventManager::TurnEnded.Raise(enemyTurn);
    EXPECT_EQ(game->PlayerPiecesLeft, 3) << "its piece is still there";
    board->EmptyBoard();
    EventManager::TurnEnded.Raise(enemyTurn);
    EXPECT_EQ(game->PlayerPiecesLeft, 0) << "the enemy's turn ends it as well as the player's";
    EXPECT_EQ(game->EnemyPiecesLeft, 0);
}

TEST_F(DidivEnemyTest, BeatingItStoresItsStatus) {
    auto* stats = scene().CreateObject("Stats")->AddComponent<StatsManager>();
    const std::string key = std::string(StatsManager::StatPrefix) + DidivEnemy::VictoryStat;
    // Settings outlast the test, so the key is removed before and after; a value left from an
    // earlier run would spoil the first check.
    engine::Settings::DeleteKey(key);
    // The defeat has to come first: once the victory has stored its 1, a defeat that wrongly
    // stored something could not be told apart.
    ASSERT_TRUE(RunToEnd(didiv->Disappear(false)));
    EXPECT_EQ(stats->GetSteamStat(DidivEnemy::VictoryStat), 0.0f);
    ASSERT_TRUE(RunToEnd(didiv->Disappear(true)));
    EXPECT_EQ(stats->GetSteamStat(DidivEnemy::VictoryStat), 1.0f);
    EXPECT_TRUE(recorder->lines.empty()) << "no farewell";
    engine::Settings::DeleteKey(key);
}

}  // namespace
