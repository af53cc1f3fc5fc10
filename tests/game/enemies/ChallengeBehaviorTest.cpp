/*
 * Runs the challenge behaviours on a board and checks what they do to pieces: turned bounces,
 * bursts that pull, redirected and teleported pieces, a timed call, and walls that turn. A test
 * constructs a behaviour, finishes its Appear routine where walls, portals or the siren's aura are
 * needed, then drives it with raised events, Tick calls or driver frames. The result is read from
 * the pieces' velocity and position or from the behaviour's own fields. Constructing a behaviour
 * can add listeners to the shared event bus, so each test calls Destroy on what it made.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "game/board/Aura.h"
#include "game/board/PortalAura.h"
#include "game/board/RedirectionAura.h"
#include "game/board/SirenAura.h"
#include "game/enemies/GeometricAnomalyBehavior.h"
#include "game/enemies/InterconnectedSpacetimeBehavior.h"
#include "game/enemies/InvertedBurstBehavior.h"
#include "game/enemies/RedirectionBehavior.h"
#include "game/enemies/SirensSongBehavior.h"
#include "game/enemies/SpinningWallsBehavior.h"
#include "game/enemies/WallEnemy.h"
#include "tests/game/enemies/EnemyFixture.h"

// Each behaviour on the real board: walls, triggers and bodies decide what happens to the pieces.
class ChallengeBehaviorTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // The enemy side that owns the pieces; of a plain class so that nothing of its own interferes.
        owner = MakeEnemy<WallEnemy>();
        // Set by hand so that code asking for the current enemy gets the side that owns the test
        // pieces.
        Enemy::Instance = owner;
        // A shot counts as under way by default; tests about the time between shots switch this
        // off themselves.
        game->TurnActive = true;
    }
    Piece* EnemyPiece(glm::vec2 at, glm::vec3 velocity = glm::vec3(0.0f)) {
        Piece* p = MakePiece(owner, at, velocity);
        // Without resistance a piece keeps the speed the test gave it, so later speeds can be
        // compared with that number.
        p->Parameters->Resistance = 0.0f;
        return p;
    }
    Enemy* owner = nullptr;
};

TEST_F(ChallengeBehaviorTest, ThePoolHoldsTheSixInOrderAndEachFactoryBuildsANewOne) {
    // Names and wall flags are matched to the pool by index, so reordering the pool means
    // reordering both arrays.
    const char* names[] = {"Geometric Anomaly", "Spinning Walls", "Interconnected Spacetime",
                           "Inverted Burst",    "Redirection",    "Siren's Song"};
    const bool walls[] = {false, true, true, false, false, false};
    ASSERT_EQ(resources->ChallengeBehaviors.size(), 6u);
    // Counted before the first behaviour is built, since construction is what adds listeners.
    const std::size_t baseline = BusListeners();
    for (std::size_t i = 0; i < 6; ++i) {
        std::unique_ptr<EnemyBehavior> a = resources->ChallengeBehaviors[i]();
        // Both are alive at the same time. If the first were freed before this, the second could
        // be given the same address and the comparison of pointers would mean nothing.
        std::unique_ptr<EnemyBehavior> b = resources->ChallengeBehaviors[i]();
        ASSERT_TRUE(a && b);
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(a->BehaviorName, names[i]);
        EXPECT_EQ(a->PlacesWalls, walls[i]) << names[i];
        a->Destroy();
        b->Destroy();
        EXPECT_EQ(a->ListenerCount(), 0u) << names[i];
    }
    // Board objects that came with the behaviours, such as the redirection aura, are cleared and
    // given a frame to go before the listeners are compared with the baseline.
    board->Generator->Clear();
    driver_->RunFrames(1);
    EXPECT_EQ(BusListeners(), baseline) << "Destroy takes off exactly what the constructors added";
    EXPECT_EQ(engine::ClassRegistry<EnemyBehavior>::Create("DoubleKnockoutBehavior"), nullptr) << "not built";
}

TEST_F(ChallengeBehaviorTest, GeometricAnomalySendsABounceAlongTheWallNormalTurnedByAWholeAngle) {
    GeometricAnomalyBehavior anomaly;
    std::vector<WallHitArgs> hits;
    EventManager::WallHit.Subscribe(engine::ListenerKey(&hits), [&hits](WallHitArgs& a) { hits.push_back(a); });
    int odd = 0;
    // The angle is random, so ten pieces are sent: each must stay within the limits, while only
    // more than five need a visible turn.
    for (int i = 0; i < 10; ++i) {
        // Straight at the ring wall on the right.
        Piece* p = MakePiece(owner, glm::vec2(1.05f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f), false);
        p->Parameters->Resistance = 0.0f;
        // The list is never emptied, so a growing size is what shows that this piece has hit the
        // wall.
        const std::size_t before = hits.size();
        ASSERT_TRUE(driver_->RunUntil([&] { return hits.size() > before; }, 60));
        const WallHitArgs& hit = hits.back();
        const float speed = glm::length(hit.NewVelocity);
        EXPECT_NEAR(speed, glm::length(p->RB->Velocity()), 1e-3f) << "the piece leaves with the record's velocity";
        // Gives the signed angle about the vertical axis from the wall normal to the outgoing
        // direction. For a turn of 30 degrees the dot product is about 0.87 and the cross
        // product's y is 0.5, and atan2 returns 30 again.
        const float degrees = glm::degrees(std::atan2(glm::cross(hit.Normal, hit.NewVelocity / speed).y,
                                                      glm::dot(hit.Normal, hit.NewVelocity / speed)));
        EXPECT_NEAR(degrees, std::round(degrees), 0.05f) << "a whole number of degrees";
        EXPECT_GE(std::round(degrees), -49.0f);
        EXPECT_LE(std::round(degrees), 50.0f);
        // An unturned head-on bounce would leave along the normal, at about 0 degrees, so anything
        // beyond 1 counts as turned.
        odd += std::abs(degrees) > 1.0f ? 1 : 0;
        EXPECT_TRUE(hit.PlaySFX) << "an enemy piece keeps the usual sound";
        scene().Destroy(p->gameObject());
        driver_->RunFrames(1);
    }
    EXPECT_GT(odd, 5) << "most bounces are turned";
    Piece* opus = MakePiece(player, glm::vec2(1.05f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f), false, true);
    opus->Parameters->Resistance = 0.0f;
    const std::size_t before = hits.size();
    ASSERT_TRUE(driver_->RunUntil([&] { return hits.size() > before; }, 60));
    EXPECT_FALSE(hits.back().PlaySFX) << "the Opus plays the odd bounce instead";
    EXPECT_EQ(anomaly.sfxIndex, 2);
    anomaly.Destroy();
    // The listener refers to the local list and must be off the bus before the test returns.
    EventManager::WallHit.Unsubscribe(engine::ListenerKey(&hits));
}

TEST_F(ChallengeBehaviorTest, InvertedBurstPullsInEvenThePlayersBurst) {
    InvertedBurstBehavior inverted;
    // The piece lies at x 0.3 and the burst at x 0, so a normal burst would push it towards
    // positive x; a negative velocity proves the pull.
    Piece* p = EnemyPiece(glm::vec2(0.3f, 0.0f));
    board->Generator->CreateBurst(glm::vec3(0.0f, Height(), 0.0f), 1.0f, player, 0.0f, nullptr);
    driver_->RunFrames(2);
    EXPECT_LT(p->RB->Velocity().x, -0.1f) << "pulled towards the burst";
    inverted.Destroy();
    // Here the piece is at z 0.5 and the burst at z 0.3, so pushing out means a positive z
    // velocity.
    Piece* q = EnemyPiece(glm::vec2(-0.3f, 0.5f));
    board->Generator->CreateBurst(glm::vec3(-0.3f, Height(), 0.3f), 1.0f, player, 0.0f, nullptr);
    driver_->RunFrames(2);
    EXPECT_GT(q->RB->Velocity().z, 0.1f) << "once destroyed, bursts push out again";
}

TEST_F(ChallengeBehaviorTest, TheRedirectionAuraGrowsJumpsNarrowsAndSendsPiecesAlongItsArrow) {
    RedirectionBehavior redirection;
    auto* aura = dynamic_cast<RedirectionAura*>(redirection.mainAura.Get());
    ASSERT_NE(aura, nullptr) << "on the board from the behaviour's construction";
    EXPECT_FLOAT_EQ(aura->AuraRadius(), 0.25f);
    const glm::vec3 first = aura->transform().Position();
    TurnArgs turn = PlayerTurn(1);
    EventManager::TurnStarted.Raise(turn);
    EXPECT_FLOAT_EQ(aura->DesiredRadius, 1.0f);
    EXPECT_EQ(aura->transform().Position(), first) << "the first player turn does not move it";
    // Gives the aura time to grow towards the new DesiredRadius before the next turn.
    driver_->RunFrames(25);
    turn = PlayerTurn(2);
    EventManager::TurnStarted.Raise(turn);
    EXPECT_NE(aura->transform().Position(), first) << "from the second player turn it jumps";

    // A piece sent through it leaves along the arrow at its own speed.
    aura->transform().SetPosition(glm::vec3(0.0f, 0.0f, 0.3f));
    aura->Moving = false;
    driver_->RunFrames(1);
    // Starts left of the aura on the same z of 0.3 and moves along x, so its path runs through the
    // aura's centre.
    Piece* p = EnemyPiece(glm::vec2(-0.4f, 0.3f), glm::vec3(1.5f, 0.0f, 0.0f));
    // Each passage takes 0.1 off DesiredRadius, so the drop from 1.0 to 0.9 is the sign that the
    // piece has been caught.
    ASSERT_TRUE(driver_->RunUntil([&] { return aura->DesiredRadius < 1.0f; }, 60));
    EXPECT_NEAR(aura->DesiredRadius, 0.9f, 1e-5f);
    driver_->RunFrames(1);
    const glm::vec3 v = p->RB->Velocity();
    EXPECT_NEAR(glm::length(v), 1.5f, 0.05f);
    const glm::vec3 arrow = aura->ArrowForward();
    // A dot product above 0.95 allows about 18 degrees between the piece's direction and the
    // arrow.
    EXPECT_GT(glm::dot(glm::normalize(v), arrow), 0.95f);
    redirection.Destroy();
}

TEST_F(ChallengeBehaviorTest, PortalsMoveAPieceDuringAShotOnlyAndShrinkWithEachPassage) {
    InterconnectedSpacetimeBehavior portals;
    ASSERT_TRUE(RunToEnd(portals.Appear()));
    ASSERT_TRUE(portals.wall) << "its wall set is on the board";
    Aura* red = portals.redPortal.Get();
    Aura* blue = portals.bluePortal.Get();
    ASSERT_TRUE(red && blue);
    EXPECT_NE(dynamic_cast<PortalAura*>(red), nullptr);
    driver_->RunFrames(20);  // both open to their full radius

    game->TurnActive = false;
    // Placed where the red portal would take it if a shot were under way.
    Piece* idle = EnemyPiece(glm::vec2(1.0f, 0.25f));
    driver_->RunFrames(3);
    EXPECT_NEAR(idle->transform().Position().x, 1.0f, 0.01f) << "between shots a portal moves nothing";
    // Removed before the turn becomes active, or it would be carried through and shrink the
    // portals ahead of the measured piece.
    scene().Destroy(idle->gameObject());
    driver_->RunFrames(2);

    game->TurnActive = true;
    Piece* p = EnemyPiece(glm::vec2(0.6f, 0.25f), glm::vec3(1.0f, 0.0f, 0.0f));
    // The piece starts at x 0.6 and moves right, so a negative x can only come from the jump.
    ASSERT_TRUE(driver_->RunUntil([&] { return p->transform().Position().x < 0.0f; }, 60)) << "through the red";
    EXPECT_NEAR(p->transform().Position().x, -1.0f, 0.1f);
    EXPECT_NEAR(p->transform().Position().z, -0.25f, 0.1f);
    // One passage takes 0.15 off both portals, whichever was entered: 2.0 becomes 1.85. A piece
    // sent straight back from the exit would bring them to 1.70 and fail here.
    EXPECT_NEAR(red->DesiredRadius, 1.85f, 1e-5f);
    EXPECT_NEAR(blue->DesiredRadius, 1.85f, 1e-5f);
    // Out of the blue with a random upward velocity of speed 1 (the board keeps it on its plane).
    driver_->RunFrames(3);
    EXPECT_TRUE(portals.portalingPieces.empty());
    // Only an upper limit is checked, because the share of the random velocity that points off the
    // board's plane is lost.
    EXPECT_LE(glm::length(p->RB->Velocity()), 1.0f + 1e-3f);
    scene().Destroy(p->gameObject());
    driver_->RunFrames(2);

    // Goes the other way, into the blue and out of the red, to show that the portals work in both
    // directions.
    Piece* opus = MakePiece(player, glm::vec2(-0.6f, -0.25f), glm::vec3(-1.0f, 0.0f, 0.0f), false, true);
    opus->Parameters->Resistance = 0.0f;
    ASSERT_TRUE(driver_->RunUntil([&] { return opus->transform().Position().x > 0.5f; }, 60)) << "through the blue";
    driver_->RunFrames(3);
    EXPECT_NEAR(opus->RB->Velocity().x, -1.0f, 0.05f) << "the player's piece keeps its velocity";

    TurnArgs turn = PlayerTurn(2);
    EventManager::TurnStarted.Raise(turn);
    EXPECT_FLOAT_EQ(red->DesiredRadius, 2.0f);
    EXPECT_FLOAT_EQ(blue->DesiredRadius, 2.0f);
    portals.Destroy();
    // The wall reference turns false once its object is gone, which takes a frame after Destroy.
    driver_->RunFrames(1);
    EXPECT_FALSE(portals.wall);
}

TEST_F(ChallengeBehaviorTest, TheSirenCallsTheEnemysPiecesEveryThreeAndAHalfSecondsOfAMovingShot) {
    SirensSongBehavior siren;
    ASSERT_TRUE(RunToEnd(siren.Appear()));
    Aura* aura = siren.sirenAura.Get();
    ASSERT_NE(dynamic_cast<SirenAura*>(aura), nullptr);
    // Aura and piece share x 0 and lie at z 0.5 and -0.5, so the call acts along z alone: 1.25
    // times a distance of 1 gives a speed of 1.25.
    aura->transform().SetPosition(glm::vec3(0.0f, 0.0f, 0.5f));
    Piece* p = EnemyPiece(glm::vec2(0.0f, -0.5f));
    // Stays as set because from here on the test calls Tick itself and runs no driver frames.
    board->BoardState = BoardState::PIECES_MOVING;
    for (int i = 0; i < 200; ++i) siren.Tick();
    EXPECT_EQ(glm::length(p->RB->Velocity()), 0.0f) << "nothing before the player's first shot";

    Piece* opus = MakePiece(player, glm::vec2(0.5f, -1.0f), glm::vec3(0.0f), false, true);
    PieceFiredArgs fired;
    fired.Piece = opus;
    EventManager::PieceFired.Raise(fired);
    int steps = 0;
    // Counts ticks up to the first movement; the limit of 1000 keeps a call that never comes from
    // hanging the test.
    while (glm::length(p->RB->Velocity()) == 0.0f && steps < 1000) {
        siren.Tick();
        ++steps;
    }
    // The call falls on a whole step, so the measured time may miss the interval by one step, with
    // a little room for rounding.
    EXPECT_NEAR(float(steps) * engine::Time::FixedDeltaTime(), SirensSongBehavior::CallInterval,
                1.01f * engine::Time::FixedDeltaTime());
    const glm::vec3 v = p->RB->Velocity();
    EXPECT_NEAR(v.z, 1.25f * (0.5f - p->transform().Position().z), 1e-3f) << "towards the aura, 1.25 per unit";
    EXPECT_NEAR(glm::length(opus->RB->Velocity()), 0.0f, 1e-6f) << "only the enemy's pieces";
    // The timer starts again from zero after a call, so the next one is a full interval away.
    EXPECT_FLOAT_EQ(siren.timer, 0.0f);
    siren.Destroy();
}

TEST_F(ChallengeBehaviorTest, SpinningWallsTurnOnlyWhileAShotIsUnderWay) {
    SpinningWallsBehavior spinning;
    ASSERT_TRUE(RunToEnd(spinning.Appear()));
    ASSERT_TRUE(spinning.wall && spinning.rotate);
    game->TurnActive = false;
    // Tick carries TurnActive over to the rotating component, so it is called after each change of
    // the flag and before the frames that follow.
    spinning.Tick();
    EXPECT_FALSE(spinning.rotate->Enabled());
    const glm::quat still = spinning.rotate->transform().LocalRotation();
    driver_->RunFrames(5);
    EXPECT_EQ(spinning.rotate->transform().LocalRotation(), still);
    game->TurnActive = true;
    spinning.Tick();
    EXPECT_TRUE(spinning.rotate->Enabled());
    driver_->RunFrames(5);
    EXPECT_NE(spinning.rotate->transform().LocalRotation(), still);
    spinning.Destroy();
    driver_->RunFrames(1);
    EXPECT_FALSE(spinning.wall);
}
