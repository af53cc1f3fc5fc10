/*
 * Plays out the envy lords' hunt on a simulated board and, in the last test, compares their first
 * meeting with that of two sloth lords. A test makes a lord, puts pieces at chosen spots and
 * raises the shot, elimination, wall-hit and turn events by hand. It then reads the hunt's list of
 * envy pieces, its meter and the velocities of the bodies. The lord has to exist before the shot
 * is raised, and the results of a shot can be read as soon as the event returns. Destroyed pieces
 * need a frame to go before the next step counts on their absence. A frame is 0.02 s, so 10 frames
 * are 0.2 s.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/services/Settings.h"
#include "engine/ui/Graphic.h"
#include "game/board/DontCollideWithOpus.h"
#include "game/enemies/EnvyEnemy.h"
#include "game/enemies/SlothEnemy.h"
#include "game/enemies/TheFulfilledEnemy.h"
#include "game/enemies/TheTiredTyrantEnemy.h"
#include "tests/game/enemies/LordFixture.h"

class EnvyLordsTest : public LordFixture {
protected:
    void SetUp() override {
        LordFixture::SetUp();
        // Both envy lords start as already met. The last test deletes a lord's key again to get
        // its first-meeting lines.
        for (const char* key : {EnvyEnemy::MetKey, TheFulfilledEnemy::MetKey}) engine::Settings::SetInt(key, 1);
    }

    template <class T>
    T* MakeLord() {
        // The authored entries have to be in place before Init runs. The caller ends the lord's
        // life with Destroy.
        T* lord = MakeEnemy<T>();
        lord->authored["envyIdle"] = "Portraits/EnvyIdle";
        lord->authored["envyPiecePrefab"] =
            std::is_same_v<T, TheFulfilledEnemy> ? "Prefabs/FulfilledEnvyPiece" : "Prefabs/EnvyPiece";
        lord->authored["devilWall"] = "Prefabs/UtilityWalls/EnvySoulWall";
        lord->Init();
        return lord;
    }
    // The player's shot of the Opus as Player::Fire raises it; the Opus is then released as the player's would be.
    void Shoot(Piece* opus, glm::vec3 velocity = glm::vec3(0.0f)) {
        PieceFiredArgs fired;
        fired.Piece = opus;
        fired.UseCollider = true;
        // The listeners run inside Raise, so the hunt has made and fired its pieces by the time
        // Shoot returns.
        EventManager::PieceFired.Raise(fired);
        // Restarting the clock also undoes the 25 s that a full meter sets, so that the speed cap
        // does not hold the next shot.
        player->ActiveTurnTime = 0.0f;
        // A kinematic body is not moved by its velocity, so the body is made dynamic before it
        // gets one.
        opus->RB->SetIsKinematic(false);
        opus->RB->SetVelocity(velocity);
    }
    // A wall of the Wall layer across the board's plane, between two spots.
    engine::GameObject* WallBetween(glm::vec2 a, glm::vec2 b) {
        engine::GameObject* go = scene().CreateObject("TestWall", &board->transform());
        go->tag = "Wall";
        go->layer = engine::Layers::NameToLayer("Wall");
        const glm::vec2 mid = 0.5f * (a + b);
        const glm::vec2 d = b - a;
        go->transform().SetPosition(glm::vec3(mid.x, 0.1f, mid.y));
        // A turn by t about y takes the x axis to (cos t, 0, -sin t), hence the minus on d.y. For
        // a wall from (0, 0) to (0, 1), d is (0, 1), the angle is -90 degrees and the box's long
        // side lies along +z.
        go->transform().SetRotation(glm::angleAxis(std::atan2(-d.y, d.x), glm::vec3(0, 1, 0)));
        go->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(glm::length(d), 0.2f, 0.03f));
        // The callers aim straight after this with no frame in between, so the physics scene must
        // learn of the wall's new pose now.
        engine::Physics::SyncTransforms();
        return go;
    }
    // Moves a piece to a spot, replacing the move its maker asked for.
    static void Place(Piece* p, glm::vec2 at) {
        // The height is kept; the two coordinates of a spot are the board's x and z.
        const glm::vec3 spot(at.x, p->transform().Position().y, at.y);
        // A move still pending from the piece's maker would carry it off the spot in the next
        // step, so the pending target is overwritten along with the body's position. The transform
        // is set too for code that reads it before a step has run.
        p->RB->SetPosition(spot);
        p->RB->MovePosition(spot);
        p->transform().SetPosition(spot);
    }
    static glm::vec3 Flat(const Piece* p) {
        // Height is dropped so that directions between pieces of different heights compare within
        // the board's plane.
        glm::vec3 v = p->transform().Position();
        v.y = 0.0f;
        return v;
    }
    // An elimination record of a piece last touched by an envy contact, raised as the board raises it.
    void EliminateByEnvy(Piece* piece) {
        // The contact method travels on the piece's turn data and not in the event's arguments, so
        // it has to be set before the event is raised.
        piece->TurnData->LastContactMethod = PieceContactMethod::ENVY;
        PieceEliminatedArgs args;
        args.Piece = piece;
        args.SoulCount = 10.0f;
        // This reports an elimination without destroying the piece here, which lets the meter test
        // raise the same piece a hundred times.
        EventManager::PieceEliminated.Raise(args);
    }
};

// FireEnvyPiece returns the velocity for the shot, and zero when it has no target. The test
// narrows the candidates step by step: one of two in sight, none in sight, none left.
TEST_F(EnvyLordsTest, AnEnvyPieceAimsByCapsuleCastAtAnOwnPieceInClearSightAndNeverAtTheOpusOrAnotherEnvyPiece) {
    auto* envy = MakeLord<EnvyEnemy>();
    Piece* hunter = envy->hunt.MakePiece(*envy, "Prefabs/EnvyPiece", EnvyHunt::Side::FAR, false);
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(hunter->gameObject()->name, "ENVY");
    EXPECT_FALSE(hunter->Parameters->DiesOffBoard);
    EXPECT_GE(hunter->transform().Position().z, 0.7f);
    Place(hunter, {0.0f, 0.8f});
    Piece* hidden = MakePiece(envy, {-0.4f, 0.4f});
    Piece* seen = MakePiece(envy, {0.4f, 0.5f});
    MakePiece(player, {0.0f, 0.4f}, glm::vec3(0.0f), false, true);                  // the Opus, in plain sight
    envy->hunt.MakePiece(*envy, "Prefabs/EnvyPiece", EnvyHunt::Side::FAR, false);  // another envy piece
    driver_->RunFrames(1);
    // The line from the hunter at (0, 0.8) to the hidden piece at (-0.4, 0.4) passes x = -0.3 at z
    // = 0.5, within the wall's span of 0.35 to 0.75. The line to the seen piece runs to positive x
    // and misses the wall.
    WallBetween({-0.3f, 0.75f}, {-0.3f, 0.35f});
    // Over many random orders of the candidates, the aim is always the one in sight.
    const glm::vec3 toSeen = glm::normalize(Flat(seen) - Flat(hunter));
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 aim = envy->FireEnvyPiece(*hunter);
        ASSERT_NEAR(glm::length(aim), EnvyEnemy::HuntSpeed, 1e-3f);
        // The dot product is the cosine between the aim and the seen piece, so 0.001 allows about
        // 2.6 degrees. An aim at the hidden piece would give roughly (-0.71, -0.71) times (0.8,
        // -0.6), or -0.14.
        ASSERT_NEAR(glm::dot(glm::normalize(glm::vec3(aim.x, 0, aim.z)), toSeen), 1.0f, 1e-3f) << i;
    }
    // With the other candidate hidden too, the envy piece stays where it is.
    WallBetween({0.0f, 0.6f}, {0.5f, 0.7f});
    // The second wall cuts the line to the seen piece near (0.21, 0.64), while the first still
    // hides the other.
    EXPECT_EQ(envy->FireEnvyPiece(*hunter), glm::vec3(0.0f));
    scene().Destroy(seen->gameObject());
    scene().Destroy(hidden->gameObject());
    driver_->RunFrames(1);
    EXPECT_EQ(envy->FireEnvyPiece(*hunter), glm::vec3(0.0f)) << "no own piece left but envy pieces and the Opus";
    envy->Destroy();
}

// Follows one envy piece through three stages: the shot, a bounce while the Opus moves, and a
// bounce after the Opus has come to rest.
TEST_F(EnvyLordsTest, TheLordsShotKnocksItsOwnPieceOffForNoSoulsAndReaimsAtWallsUntilTheOpusRests) {
    auto* envy = MakeLord<EnvyEnemy>();
    Piece* opus = MakePiece(player, {-0.8f, -0.6f}, glm::vec3(0.0f), false, true);
    Piece* hunter = envy->hunt.MakePiece(*envy, "Prefabs/EnvyPiece", EnvyHunt::Side::FAR, false);
    ASSERT_NE(hunter, nullptr);
    // The hunter stands straight below the target on the z axis, so the shot has no sideways part
    // and its z velocity alone must equal HuntSpeed.
    Place(hunter, {0.0f, 0.75f});
    Piece* target = MakePiece(envy, {0.0f, 1.0f});
    driver_->RunFrames(1);
    // The Opus keeps moving, on the spot, for as long as this part of the test needs the hunt to go on.
    int jitter = 0;
    // The sign flips at each call, so the Opus keeps a speed of 0.3 while its steps of 0.006 units
    // to either side cancel out.
    auto keepOpusMoving = [&] { opus->RB->SetVelocity(glm::vec3((++jitter % 2) ? 0.3f : -0.3f, 0.0f, 0.0f)); };

    // The shot: one envy piece alive, so none is made, and it is fired at the piece at the edge.
    Shoot(opus, glm::vec3(0.3f, 0.0f, 0.0f));
    game->TurnActive = true;
    ASSERT_EQ(envy->hunt.envyPieces.size(), 1u);
    EXPECT_NEAR(hunter->RB->Velocity().z, EnvyEnemy::HuntSpeed, 1e-3f);
    // The condition does two jobs: it gives the Opus its next push, then looks whether the meter
    // has gained anything.
    ASSERT_TRUE(driver_->RunUntil(
        [&] {
            keepOpusMoving();
            return envy->hunt.amount > 0.0f;
        },
        200))
        << "the target is knocked off";
    EXPECT_EQ(target->TurnData->LastContactMethod, PieceContactMethod::ENVY);
    EXPECT_EQ(points->SoulCount, 0.0f) << "a piece last touched by an envy piece pays no Souls";
    EXPECT_EQ(envy->hunt.amount, 1.0f);
    ASSERT_TRUE(envy->hunt.envyMeter);
    // One elimination is one point of the hundred that fill the meter: 1 / 100 = 0.01.
    EXPECT_FLOAT_EQ(envy->hunt.envyMeter->fillAmount, 0.01f);

    // An envy piece flying at the ring turns at the wall towards the next piece in sight.
    Piece* next = MakePiece(envy, {0.3f, 0.3f});
    Place(hunter, {0.9f, 0.0f});
    // The piece flies along +x, away from the next target, whose direction is about (-0.89, 0.45).
    // The cosine starts near -0.89, so the condition below cannot hold until the piece has been
    // turned round.
    hunter->RB->SetVelocity(glm::vec3(3.0f, 0.0f, 0.0f));
    bool turned = false;
    driver_->RunUntil(
        [&] {
            keepOpusMoving();
            const glm::vec3 v = hunter->RB->Velocity();
            const glm::vec3 toNext = Flat(next) - Flat(hunter);
            // The speed is tested first, which keeps a stopped piece's zero vector out of
            // normalize.
            turned = glm::length(v) > 1.0f && glm::dot(glm::normalize(v), glm::normalize(toNext)) > 0.999f;
            return turned;
        },
        200);
    EXPECT_TRUE(turned) << "re-aimed at the bounce";
    EXPECT_NEAR(glm::length(hunter->RB->Velocity()), EnvyEnemy::HuntSpeed, 0.05f);

    // Once the Opus rests the envy piece is braked to a stop at 0.5 units/s², and a bounce is left alone.
    opus->RB->SetVelocity(glm::vec3(0.0f));
    Place(hunter, {0.9f, 0.0f});
    hunter->RB->SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    driver_->RunFrames(2);
    // The wall hit is raised by hand to fix its moment. A listener re-aims by rewriting
    // NewVelocity, so an unchanged value means that the bounce was left alone.
    WallHitArgs bounce;
    bounce.Piece = hunter;
    bounce.NewVelocity = glm::vec3(-0.7f, 0.0f, 0.0f);
    EventManager::WallHit.Raise(bounce);
    EXPECT_EQ(bounce.NewVelocity, glm::vec3(-0.7f, 0.0f, 0.0f));
    // Raising the event did not apply the bounce to the body, so the test does it before it
    // measures the braking.
    hunter->RB->SetVelocity(glm::vec3(-0.7f, 0.0f, 0.0f));
    const float before = Speed(hunter);
    driver_->RunFrames(10);  // 0.2 s
    const float lost = before - Speed(hunter);
    // The brake's share is 0.2 * 0.5 = 0.1, more than three times the tolerance, so a piece slowed
    // by its resistance alone would fail here.
    EXPECT_NEAR(lost, 0.2f * (0.5f + hunter->Parameters->Resistance), 0.03f) << "the brake adds to its resistance";
    envy->Destroy();
}

TEST_F(EnvyLordsTest, TheLordMakesBatchesOfOneThenThreeAndCapsThePlacementOnAFullBoard) {
    auto* envy = MakeLord<EnvyEnemy>();
    Piece* opus = MakePiece(player, {0.0f, -1.0f}, glm::vec3(0.0f), false, true);
    Shoot(opus);
    ASSERT_EQ(envy->hunt.envyPieces.size(), 1u) << "phase 1: one";
    EXPECT_TRUE(envy->hunt.meterObj->ActiveSelf()) << "the meter is up from the first shot";
    Shoot(opus);
    EXPECT_EQ(envy->hunt.envyPieces.size(), 1u) << "still alive: none made";
    // The phase is set directly, with the single piece of phase 1 still alive when the next shot
    // comes.
    envy->currentPhase = 2;
    Shoot(opus);
    // The batch is added whole to the survivor, 1 + 3 = 4, and is not a top-up to three.
    EXPECT_EQ(envy->hunt.envyPieces.size(), 4u) << "fewer than three: a whole batch of three";
    for (const auto& p : envy->hunt.envyPieces) EXPECT_GE(p->transform().Position().z, 0.7f);

    // A board with no free spot: the shot ends, with no piece made.
    scene().Destroy(envy->hunt.envyPieces.front()->gameObject());
    // Index 0 went just above. The loop counts on the list still holding four entries while their
    // pieces are being destroyed.
    for (std::size_t i = 1; i < 4; ++i) scene().Destroy(envy->hunt.envyPieces[i]->gameObject());
    driver_->RunFrames(1);
    // The offset makes the search for a spot fail as on a full board, without filling the board
    // with pieces. The event outlives the test, so the listener must be taken off again under the
    // same key.
    EventManager::PreRandomPositionGenerated.Subscribe(engine::ListenerKey(this),
                                                       [](PreRandomPositionGeneratedArgs& a) { a.CountOffset = 100; });
    Shoot(opus);
    EXPECT_TRUE(envy->hunt.envyPieces.empty());
    EventManager::PreRandomPositionGenerated.Unsubscribe(engine::ListenerKey(this));
    envy->Destroy();
}

TEST_F(EnvyLordsTest, AFullMeterSetsTheActiveTurnTimeTo25WhichFreezesThePlayersAndTheEnvyPieces) {
    // The lambda is generic because the two lords share no type here that has the hunt. A failed
    // ASSERT leaves just the lambda, so the second lord is still checked after a failure of the
    // first.
    auto check = [this](auto* lord, const char* name) {
        Piece* opus = MakePiece(player, {0.0f, -1.0f}, glm::vec3(0.0f), false, true);
        Piece* knocked = MakePiece(lord, {0.0f, 0.0f});
        Shoot(opus, glm::vec3(0.0f, 0.0f, 1.0f));
        ASSERT_FALSE(lord->hunt.envyPieces.empty()) << name;
        Piece* hunter = lord->hunt.envyPieces.front().Get();
        driver_->RunFrames(1);
        // Each call adds one point, so 99 calls stop one short of the full meter.
        for (int i = 0; i < 99; ++i) EliminateByEnvy(knocked);
        EXPECT_EQ(lord->hunt.amount, 99.0f) << name;
        EXPECT_LT(player->ActiveTurnTime, 1.0f) << name << ": the 99th does nothing";
        // The same piece with another last contact must leave the count at 99. If it counted, the
        // meter would fill here and not at the envy contact below.
        knocked->TurnData->LastContactMethod = PieceContactMethod::OPUS;
        PieceEliminatedArgs other;
        other.Piece = knocked;
        EventManager::PieceEliminated.Raise(other);
        EXPECT_EQ(lord->hunt.amount, 99.0f) << name << ": only envy contacts count";
        EliminateByEnvy(knocked);
        EXPECT_EQ(player->ActiveTurnTime, 25.0f) << name << ": the 100th";
        EXPECT_FLOAT_EQ(lord->hunt.envyMeter->fillAmount, 1.0f);
        // The speed cap at 25 s holds the Opus and the envy pieces still.
        opus->RB->SetVelocity(glm::vec3(0.0f, 0.0f, 2.0f));
        hunter->RB->SetVelocity(glm::vec3(2.0f, 0.0f, 0.0f));
        driver_->RunFrames(2);
        EXPECT_LT(Speed(opus), 1e-3f) << name;
        EXPECT_LT(Speed(hunter), 1e-3f) << name;
        Shoot(opus);
        EXPECT_EQ(lord->hunt.amount, 0.0f) << name << ": the next Opus shot empties the meter";
        lord->Destroy();
        // The second call makes its own Opus at the same spot, so this lord's leftovers are
        // cleared first.
        for (Piece* p : board->GetPieces(player)) scene().Destroy(p->gameObject());
        driver_->RunFrames(1);
    };
    // Each lord is made as the argument of its own call, so the second one is created after the
    // first has been destroyed.
    check(MakeLord<EnvyEnemy>(), "Lord of Envy");
    check(MakeLord<TheFulfilledEnemy>(), "The Fulfilled");
}

TEST_F(EnvyLordsTest, TheFulfilledKeepsFourThenThreeGiantSlowerPieces) {
    auto* fulfilled = MakeLord<TheFulfilledEnemy>();
    Piece* opus = MakePiece(player, {0.0f, -1.0f}, glm::vec3(0.0f), false, true);
    Shoot(opus);
    ASSERT_EQ(fulfilled->hunt.envyPieces.size(), 4u);
    // The normal scale is kept here because these pieces are gone by the time the giants are
    // measured against it.
    const float plainScale = fulfilled->hunt.envyPieces[0]->transform().LocalScale().x;
    fulfilled->hunt.envyPieces[0]->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::VOID);
    driver_->RunFrames(1);
    Shoot(opus);
    // The Fulfilled tops its pieces up to the number it wants, 3 + 1 = 4, unlike the Lord of Envy,
    // who adds a whole batch.
    EXPECT_EQ(fulfilled->hunt.envyPieces.size(), 4u) << "one lost, one made";
    for (const auto& p : fulfilled->hunt.envyPieces) scene().Destroy(p->gameObject());
    driver_->RunFrames(1);

    // The second phase: three pieces three times the size that slow at a fifth of the rate, fired at 2.5.
    fulfilled->currentPhase = 2;
    // The giants need an own piece to aim at, so it has to be on the board before the shot.
    Piece* target = MakePiece(fulfilled, {0.0f, 0.0f});
    Shoot(opus);
    ASSERT_EQ(fulfilled->hunt.envyPieces.size(), 3u);
    Piece* giant = fulfilled->hunt.envyPieces[0].Get();
    EXPECT_FLOAT_EQ(giant->transform().LocalScale().x, 3.0f * plainScale);
    const auto& factors = giant->Parameters->ResistanceMultipliers;
    EXPECT_NE(std::find(factors.begin(), factors.end(), EnvyHunt::GiantResistance), factors.end());
    // A giant without a clear line to the target stays at zero, so the speed is checked just for
    // those that were fired.
    for (const auto& p : fulfilled->hunt.envyPieces)
        if (glm::length(p->RB->Velocity()) > 0.0f) EXPECT_NEAR(glm::length(p->RB->Velocity()), 2.5f, 1e-3f);
    scene().Destroy(target->gameObject());

    // On real bodies, side by side across an empty board: the giant loses a fifth of the plain piece's speed.
    Piece* plain = MakePiece(fulfilled, {-0.5f, -0.3f}, glm::vec3(0.0f, 0.0f, 2.5f), false);
    // The other two giants are removed so that they cannot run into the two pieces being timed.
    for (std::size_t i = 1; i < 3; ++i) scene().Destroy(fulfilled->hunt.envyPieces[i]->gameObject());
    Place(giant, {0.5f, -0.3f});
    giant->RB->SetVelocity(glm::vec3(0.0f, 0.0f, 2.5f));
    // At 2.5 units a second the pieces cover at most 0.75 units, from z = -0.3 to 0.45, on
    // parallel lines one unit apart.
    driver_->RunFrames(15);  // 0.3 s
    const float giantLoss = 2.5f - Speed(giant);
    const float plainLoss = 2.5f - Speed(plain);
    // A plain loss near zero would let the next check pass at any multiplier. At 0.2 the giant
    // should lose 0.04, and one slowed at the full rate would miss that by 0.16.
    EXPECT_GT(plainLoss, 0.2f);
    EXPECT_NEAR(giantLoss, plainLoss / 5.0f, 0.01f);
    fulfilled->Destroy();
}

TEST_F(EnvyLordsTest, TheSoulPhaseHunterStartsOnThePlayersSidePassesTheSoulPieceAndPushesTheOpus) {
    auto* fulfilled = MakeLord<TheFulfilledEnemy>();
    // The phase has to be set before the turn starts, since the summon at the turn's start brings
    // the soul piece.
    fulfilled->currentPhase = 3;
    TurnArgs first = PlayerTurn(1);
    EventManager::TurnStarted.Raise(first);
    driver_->RunFrames(3);
    ASSERT_TRUE(fulfilled->soulPiece) << "the summon's first piece";
    Piece* soul = fulfilled->soulPiece.Get();
    EXPECT_EQ(board->GetPieces(fulfilled).size(), 1u) << "the soul piece and no restock";

    Piece* opus = MakePiece(player, {0.3f, -0.3f}, glm::vec3(0.0f), false, true);
    Shoot(opus);
    game->TurnActive = true;
    ASSERT_EQ(fulfilled->hunt.envyPieces.size(), 1u);
    Piece* hunter = fulfilled->hunt.envyPieces[0].Get();
    EXPECT_LE(hunter->transform().Position().z, -0.7f);
    EXPECT_EQ(hunter->GetComponent<DontCollideWithOpus>(), nullptr) << "the hunter meets the Opus";
    // Both pieces may carry several colliders, and one pair left out would be enough for the two
    // to collide, so each pair is checked.
    for (engine::Collider* a : hunter->gameObject()->GetComponentsInChildren<engine::Collider>(true))
        for (engine::Collider* b : soul->gameObject()->GetComponentsInChildren<engine::Collider>(true))
            EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*a, *b));
    const glm::vec3 aim = hunter->RB->Velocity();
    EXPECT_NEAR(glm::length(aim), TheFulfilledEnemy::HuntSpeed, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(aim), glm::normalize(Flat(opus) - Flat(hunter))), 1.0f, 1e-3f)
        << "straight at the Opus";

    // On contact the Opus takes half the velocity the hunter came in with: pushed along its path.
    glm::vec3 incoming(0.0f), pushedTo(0.0f);
    const bool touched = driver_->RunUntil(
        [&] {
            // The Opus is checked before the hunter's velocity is stored. When it has started to
            // move, incoming therefore still holds the value from the check before, which the
            // collision has not changed yet.
            if (Speed(opus) > 0.0f) return true;
            incoming = hunter->RB->Velocity();
            return false;
        },
        100);
    ASSERT_TRUE(touched);
    pushedTo = opus->RB->Velocity();
    EXPECT_NEAR(glm::length(pushedTo - 0.5f * incoming), 0.0f, 0.05f)
        << "half of (" << incoming.x << ", " << incoming.z << ")";

    // With only the soul piece and the hunter, a wall stops the hunter.
    WallHitArgs bounce;
    bounce.Piece = hunter;
    bounce.NewVelocity = glm::vec3(1.0f, 0.0f, 0.0f);
    EventManager::WallHit.Raise(bounce);
    // Neither the soul piece nor the Opus is a target for this bounce, so the new velocity is
    // zero.
    EXPECT_EQ(bounce.NewVelocity, glm::vec3(0.0f));

    // The round ends once the soul piece is gone, though the hunter is still on the board.
    game->PlayerPiecesLeft = game->EnemyPiecesLeft = 3;
    TurnArgs end = PlayerTurn(1);
    EventManager::TurnEnded.Raise(end);
    // The first turn end is the control: with the soul piece alive the counts stay as they are.
    EXPECT_EQ(game->PlayerPiecesLeft, 3);
    soul->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    driver_->RunFrames(2);
    EventManager::TurnEnded.Raise(end);
    EXPECT_EQ(game->PlayerPiecesLeft, 0);
    EXPECT_EQ(game->EnemyPiecesLeft, 0);

    // A full board: no hunter is put at the no-spot marker on the player's side.
    for (const auto& p : fulfilled->hunt.envyPieces) scene().Destroy(p->gameObject());
    driver_->RunFrames(1);
    EventManager::PreRandomPositionGenerated.Subscribe(engine::ListenerKey(this),
                                                       [](PreRandomPositionGeneratedArgs& a) { a.CountOffset = 100; });
    Shoot(opus);
    EXPECT_TRUE(fulfilled->hunt.envyPieces.empty());
    EventManager::PreRandomPositionGenerated.Unsubscribe(engine::ListenerKey(this));
    fulfilled->Destroy();
}

// The key is read twice, while the first line is showing and after the appearance has finished,
// which tells storing before the intro from storing after it.
TEST_F(EnvyLordsTest, TheEnvyLordsStoreTheirMeetingBeforeTheIntroAndTheSlothLordsAfterIt) {
    struct Case {
        const char* key;
        bool storedBeforeTheIntro;
        std::size_t introLines;
    };
    const Case cases[] = {{SlothEnemy::MetKey, false, 13},  // two lines of narration, then eleven
                          {TheTiredTyrantEnemy::MetKey, false, 8},
                          {EnvyEnemy::MetKey, true, 9},
                          {TheFulfilledEnemy::MetKey, true, 6}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // SetUp stored the envy lords' keys, and a stored key would count as an earlier meeting.
        engine::Settings::DeleteKey(c.key);
        // The lord is picked by index, so this chain must keep the order of the cases above. The
        // casts give the branches one common type.
        Enemy* lord = i == 0 ? static_cast<Enemy*>(MakeEnemy<SlothEnemy>())
                      : i == 1 ? static_cast<Enemy*>(MakeEnemy<TheTiredTyrantEnemy>())
                      : i == 2 ? static_cast<Enemy*>(MakeLord<EnvyEnemy>())
                               : static_cast<Enemy*>(MakeLord<TheFulfilledEnemy>());
        lord->Init();
        recorder->lines.clear();
        // With clicking off, the first line stays up and the routine waits there, so the key can
        // be read before the intro goes on.
        recorder->clicking = false;
        engine::RoutineHandle appear = host->StartRoutine(lord->Appear());
        ASSERT_TRUE(driver_->RunUntil([&] { return !recorder->lines.empty(); }, 200)) << c.key;
        EXPECT_EQ(engine::Settings::HasKey(c.key), c.storedBeforeTheIntro) << c.key << ", during the first line";
        recorder->clicking = true;
        ASSERT_TRUE(driver_->RunUntil([&] { return !appear.IsRunning(); }, 3000)) << c.key;
        EXPECT_EQ(engine::Settings::GetInt(c.key), 1) << c.key;
        // The lines were cleared before the appearance began, so this counts the whole intro of
        // this lord alone.
        EXPECT_EQ(recorder->lines.size(), c.introLines) << c.key;
        lord->Destroy();
        driver_->RunFrames(1);
    }
}
