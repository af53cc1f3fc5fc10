/*
 * Feeds turn, shot and round events to the Gluttony enemies by hand, steps the board frame by
 * frame and compares what four listeners recorded: Souls paid, elimination methods, ordained
 * counts of the summons and auras spawned. The records add up over a test, so a step that needs a
 * fresh count clears its list first. Templates are registered in SetUp because the enemies are
 * built from them. Bites need a moving board, which a sliding player's piece provides. A frame is
 * 0.02 s, and destroyed objects are given a frame to go before they are checked.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/board/Aura.h"
#include "game/board/GluttonAura.h"
#include "game/board/GluttonRepositionAura.h"
#include "game/content/RunContent.h"
#include "game/core/PieceParameters.h"
#include "game/enemies/GluttonyEnemy.h"
#include "game/enemies/TheMainCourseEnemy.h"
#include "tests/game/enemies/EnemyFixture.h"

// The Gluttony layer's two enemies, made from their content templates on the real board: what they eat, what the
// eaten pieces pay, the food tax's restocks, the bites while pieces move and The Main Course's auras.
class GluttonyEnemyTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        RunContent::RegisterTemplates();
        // Each listener gets its own number beside the fixture's address, so that TearDown can
        // name it again.
        EventManager::SoulsChanged.Subscribe(engine::ListenerKey(this, 1),
                                             [this](PointArgs& a) { souls += a.AmountDelta; });
        EventManager::PieceEliminated.Subscribe(engine::ListenerKey(this, 2), [this](PieceEliminatedArgs& a) {
            methods.push_back(a.Method);
        });
        EventManager::Summoned.Subscribe(engine::ListenerKey(this, 3),
                                         [this](SummonArgs& a) { ordainCounts.push_back(a.OrdainCount); });
        EventManager::AuraSpawned.Subscribe(engine::ListenerKey(this, 4),
                                            [this](AuraArgs& a) { spawned.push_back(a.Aura); });
    }
    void TearDown() override {
        // Each number is tried on each event, and four of the sixteen calls match a subscription.
        // The listeners hold this fixture and the events outlive it, so they must be off before
        // the fixture goes.
        for (int key = 1; key <= 4; ++key) {
            EventManager::SoulsChanged.Unsubscribe(engine::ListenerKey(this, key));
            EventManager::PieceEliminated.Unsubscribe(engine::ListenerKey(this, key));
            EventManager::Summoned.Unsubscribe(engine::ListenerKey(this, key));
            EventManager::AuraSpawned.Unsubscribe(engine::ListenerKey(this, key));
        }
        EnemyFixture::TearDown();
    }

    // Three of the enemy's pieces at rest on the board, the first `ordained` of them ordained.
    void Leave(Enemy* owner, int count, int ordained = 0) {
        for (int i = 0; i < count; ++i) {
            // The pieces stand in a row from x = -0.5 in steps of 0.5, so a count of three ends at
            // x = 0.5 and a count of zero places nothing.
            Piece* piece = MakePiece(owner, glm::vec2(-0.5f + 0.5f * float(i), 0.6f));
            if (i < ordained) piece->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);
        }
    }
    void EndPlayerTurn(int count, bool last = false) {
        TurnArgs args = PlayerTurn(count);
        args.LastTurn = last;
        EventManager::TurnEnded.Raise(args);
    }
    void StartPlayerTurn(int count) {
        TurnArgs args = PlayerTurn(count);
        EventManager::TurnStarted.Raise(args);
        // The frames let the restock arrive before the caller looks at the board.
        driver_->RunFrames(2);
    }
    // One frame with a player's piece sliding to and fro on the player's side, so that the board reads as moving.
    void MovingFrame() {
        // The handle is false before the first call and again once the piece is gone, so a new
        // slider is made in both cases.
        if (!mover) mover = MakePiece(player, glm::vec2(0.0f, -0.9f), glm::vec3(0.3f, 0.0f, 0.0f), false);
        ASSERT_TRUE(mover) << "the sliding piece is still on the board";
        const float x = mover->transform().Position().x;
        // Past 0.3 on either side the piece is sent back, and in between it keeps its direction.
        // At x = 0.31 it gets -0.3 and holds that until it is below -0.3. Setting the speed anew
        // in each frame also makes up for what resistance takes.
        const float v = x > 0.3f ? -0.3f : x < -0.3f ? 0.3f : (mover->RB->Velocity().x < 0.0f ? -0.3f : 0.3f);
        mover->RB->SetVelocity(glm::vec3(v, 0.0f, 0.0f));
        driver_->RunFrames(1);
    }
    // Moving frames until the next bite; false when none came within two seconds.
    bool UntilBite() {
        // With the list emptied first, spawned[0] is the new bite, and the callers rely on that.
        spawned.clear();
        for (int i = 0; i < 100 && spawned.empty(); ++i) MovingFrame();
        return !spawned.empty();
    }
    int LiveSpawned(AuraKind kind) const {
        int n = 0;
        // A handle is false once its aura is gone, so the count covers those still standing. A
        // kind other than GLUTTON is counted as the reposition type.
        for (const auto& aura : spawned)
            if (aura && (kind == AuraKind::GLUTTON ? dynamic_cast<GluttonAura*>(aura.Get()) != nullptr
                                                   : dynamic_cast<GluttonRepositionAura*>(aura.Get()) != nullptr))
                ++n;
        return n;
    }

    float souls = 0.0f;
    std::vector<PieceEliminationMethod> methods;
    std::vector<int> ordainCounts;
    // Handles and not plain pointers, so that an aura can still be asked for after it has been
    // destroyed.
    std::vector<engine::Handle<Aura>> spawned;
    engine::Handle<Piece> mover;
};

TEST_F(GluttonyEnemyTest, TheMealAtAPlayerTurnEndEatsEveryLeftoverPieceForNoSoulsAndNotTheEnemysTurn) {
    auto* lord = FromTemplate<GluttonyEnemy>("GluttonyEnemy");
    ASSERT_NE(lord, nullptr);
    Leave(lord, 3, 1);
    const engine::Handle<Piece> opus(MakePiece(player, glm::vec2(0.0f, -0.9f), glm::vec3(0.0f), true, true));
    TurnArgs enemyTurn;
    // The turn end names the lord as its owner, which is the one difference from the player's turn
    // end that follows.
    enemyTurn.TurnOwner = lord;
    EventManager::TurnEnded.Raise(enemyTurn);
    EXPECT_EQ(board->GetPieces(lord).size(), 3u) << "the enemy's own turn end eats nothing";

    EndPlayerTurn(1);
    driver_->RunFrames(1);
    EXPECT_TRUE(board->GetPieces(lord).empty());
    // The comparison covers the whole list, so it also fails if something besides the three pieces
    // was eliminated.
    EXPECT_EQ(methods, std::vector<PieceEliminationMethod>(3, PieceEliminationMethod::GLUTTON));
    EXPECT_EQ(souls, 0.0f) << "eaten pieces, the ordained one too, pay nothing";
    EXPECT_TRUE(opus) << "only the enemy's pieces are eaten";
    EXPECT_FALSE(lord->oneLessOrdained) << "a turn with something to eat levies no tax";
    lord->Destroy();
}

TEST_F(GluttonyEnemyTest, TheFoodTaxLeviedByTheFirstEmptyTurnEndCutsEveryLaterRestockToOneOrdained) {
    struct Case {
        const char* name;
        std::vector<int> leftAtTurnEnds;  // the enemy's pieces on the board at each player turn end
        // This list is one longer than the other, since a last turn start follows the last turn
        // end. In the third case the board is empty at the end of turn 2, so turns 1 and 2 restock
        // with two ordained and turns 3 and 4 with one.
        std::vector<int> wantOrdained;    // ordained pieces of the restock at each player turn start
    };
    const Case cases[] = {
        {"always something to eat", {2, 1, 3}, {2, 2, 2, 2}},
        {"an empty board at the first turn end", {0, 2, 1}, {2, 1, 1, 1}},
        {"an empty board later, then meals again", {3, 0, 4}, {2, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        auto* lord = FromTemplate<GluttonyEnemy>("GluttonyEnemy");
        ASSERT_NE(lord, nullptr);
        // The listener adds to one list across the cases, so each case starts it empty.
        ordainCounts.clear();
        for (std::size_t turn = 0; turn < c.leftAtTurnEnds.size(); ++turn) {
            StartPlayerTurn(int(turn) + 1);
            // The restock's pieces go; the turn end finds only the ones the case leaves.
            for (Piece* piece : board->GetPieces(lord)) piece->Destroy(PieceEliminationMethod::BASE_RULES,
                                                                      PieceEliminationFX::BASE);
            driver_->RunFrames(1);
            Leave(lord, c.leftAtTurnEnds[turn]);
            EndPlayerTurn(int(turn) + 1);
            driver_->RunFrames(1);
        }
        // One more restock shows the effect of the last turn end.
        StartPlayerTurn(int(c.leftAtTurnEnds.size()) + 1);
        EXPECT_EQ(ordainCounts, c.wantOrdained) << c.name;
        for (Piece* piece : board->GetPieces(lord))
            piece->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
        lord->Destroy();
        driver_->RunFrames(1);
    }
}

TEST_F(GluttonyEnemyTest, BitesComeEverySecondOfMovementInTheSecondPhaseLiveAboutAThirdOfASecondAndEat) {
    auto* lord = FromTemplate<GluttonyEnemy>("GluttonyEnemy");
    ASSERT_NE(lord, nullptr);
    // Two seconds of movement would be time for two bites if the first phase had them.
    for (int i = 0; i < 100; ++i) MovingFrame();
    EXPECT_TRUE(spawned.empty()) << "no bites in the first phase";

    lord->currentPhase = 2;
    // The timer is put at zero so that the frames counted below start with a full second to wait.
    lord->feast.timer = 0.0f;
    std::vector<int> biteFrames;
    std::vector<int> lifeFrames;  // frames each bite stood
    // At 50 frames a bite, 170 frames bring bites near 50, 100 and 150. The third is gone by about
    // frame 166, so none is left standing when the loop ends.
    for (int frame = 1; frame <= 170; ++frame) {
        const std::size_t before = spawned.size();
        MovingFrame();
        if (spawned.size() > before) biteFrames.push_back(frame);
    }
    ASSERT_EQ(biteFrames.size(), 3u) << "3.4 s of movement: three bites";
    EXPECT_NEAR(biteFrames[1] - biteFrames[0], 50, 1) << "one second of 0.02 s frames apart";
    EXPECT_NEAR(biteFrames[2] - biteFrames[1], 50, 1);
    EXPECT_EQ(LiveSpawned(AuraKind::GLUTTON), 0) << "each bite is gone about 0.3 s after it came";

    // How long one stands: 0.3 s and the frame that removes it.
    ASSERT_TRUE(UntilBite());
    int stood = 0;
    while (spawned[0] && stood < 100) {
        MovingFrame();
        ++stood;
    }
    // 0.3 s at 0.02 s a frame is 15 frames, plus the one that removes the bite.
    EXPECT_NEAR(stood, 16, 1);

    // The round's end takes a bite still standing.
    ASSERT_TRUE(UntilBite());
    RoundEndedArgs ended;
    EventManager::RoundEnded.Raise(ended);
    driver_->RunFrames(1);
    EXPECT_FALSE(spawned[0]);
    // The auras and their times are two lists that belong together, so both must be empty after
    // the round.
    EXPECT_TRUE(lord->feast.auras.empty());
    EXPECT_TRUE(lord->feast.times.empty());

    // A bite that lands where a piece rests eats it, for no Souls.
    ASSERT_TRUE(UntilBite());
    ASSERT_TRUE(spawned[0]);
    EXPECT_FLOAT_EQ(spawned[0]->AuraRadius(), GluttonyFeast::BiteRadius);
    // The piece is put right at the bite's centre. Two frames are well within the 16 or so that
    // the bite stands.
    const glm::vec3 at = spawned[0]->transform().Position();
    const engine::Handle<Piece> piece(MakePiece(lord, glm::vec2(at.x, at.z)));
    MovingFrame();
    MovingFrame();
    EXPECT_FALSE(piece);
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.back(), PieceEliminationMethod::GLUTTON_AURA);
    // The sum has run since the start of the test, so it covers the meal as well as the frames
    // before it.
    EXPECT_EQ(souls, 0.0f);

    // While the board is at rest the timer holds.
    mover->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    driver_->RunFrames(2);
    const float held = lord->feast.timer;
    const std::size_t before = spawned.size();
    // 100 frames are two seconds, enough for a timer still running to bring a bite.
    driver_->RunFrames(100);
    EXPECT_EQ(spawned.size(), before) << "no bites while nothing moves";
    EXPECT_FLOAT_EQ(lord->feast.timer, held);

    lord->Destroy();
}

TEST_F(GluttonyEnemyTest, TheMainCourseSendsATravellingAuraAtEachOpusShotOfPhaseTwoAndKeepsTwoOrdained) {
    auto* course = FromTemplate<TheMainCourseEnemy>("TheMainCourseEnemy");
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->PhaseCount, 3);
    // No tax: an empty turn end still leaves the restocks with two ordained.
    EndPlayerTurn(1);
    StartPlayerTurn(2);
    // The empty turn end above is what would cost the other enemy's restocks an ordained piece.
    ASSERT_EQ(ordainCounts.size(), 1u);
    EXPECT_EQ(ordainCounts[0], 2);

    Piece* opus = MakePiece(player, glm::vec2(0.0f, -0.9f), glm::vec3(0.0f), true, true);
    PieceFiredArgs shot;
    shot.Piece = opus;
    // The shot is raised twice with the same arguments, and only the phase differs between the
    // two.
    EventManager::PieceFired.Raise(shot);
    EXPECT_FALSE(course->travelingAura) << "no travelling aura in phase 1";

    course->currentPhase = 2;
    EventManager::PieceFired.Raise(shot);
    ASSERT_TRUE(course->travelingAura);
    GluttonAura* travelling = course->travelingAura.Get();
    EXPECT_FLOAT_EQ(travelling->AuraRadius(), TheMainCourseEnemy::TravelRadius);
    EXPECT_TRUE(travelling->Moving);
    EXPECT_FLOAT_EQ(travelling->Speed, 0.325f);
    const glm::vec3 start = travelling->transform().Position();
    driver_->RunFrames(50);
    // 50 frames are one second, so the straight distance from the start is the speed itself.
    EXPECT_NEAR(glm::length(travelling->transform().Position() - start), 0.325f, 0.05f) << "it drifts 0.325 a second";

    EndPlayerTurn(3);
    driver_->RunFrames(1);
    EXPECT_FALSE(course->travelingAura) << "gone at the end of the player's turn";
    course->Destroy();
}

TEST_F(GluttonyEnemyTest, TheMainCoursesSoulPhaseScattersSixRepositionAurasBetweenTheFirstCircleAndTheEdge) {
    auto* course = FromTemplate<TheMainCourseEnemy>("TheMainCourseEnemy");
    ASSERT_NE(course, nullptr);
    // The phase is set before the turn starts, because the auras and the soul piece come with that
    // start.
    course->currentPhase = 3;
    StartPlayerTurn(1);
    EXPECT_EQ(ordainCounts, std::vector<int>{0}) << "only the soul piece, none ordained";
    ASSERT_EQ(LiveSpawned(AuraKind::GLUTTON_REPOSITION), 6);
    for (const auto& aura : spawned) {
        if (!dynamic_cast<GluttonRepositionAura*>(aura.Get())) continue;
        EXPECT_FLOAT_EQ(aura->AuraRadius(), 1.0f);
        const glm::vec3 p = aura->transform().Position();
        // The distance is taken from the origin in the board's plane. The bounds below allow 1e-4
        // for rounding.
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_GE(r, 1.25f * board->FirstCircleRadius - 1e-4f);
        EXPECT_LE(r, 0.85f * board->ThirdCircleRadius + 1e-4f);
    }
    StartPlayerTurn(2);
    // A second scattering would make this twelve, and auras that lasted one turn would make it
    // zero.
    EXPECT_EQ(LiveSpawned(AuraKind::GLUTTON_REPOSITION), 6) << "only at the round's first turn";

    // The soul piece knocked off: the round ends after this turn.
    for (Piece* piece : board->GetPieces(course)) piece->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    // Starting both counts at three shows that the zeros below come from the enemy ending the
    // round.
    game->PlayerPiecesLeft = 3;
    game->EnemyPiecesLeft = 3;
    EndPlayerTurn(2);
    EXPECT_EQ(game->PlayerPiecesLeft, 0);
    EXPECT_EQ(game->EnemyPiecesLeft, 0);
    course->Destroy();
}
