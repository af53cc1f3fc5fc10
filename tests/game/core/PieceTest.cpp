/*
 * Runs pieces through simulated physics frames and checks how they slow down, rebound, touch, get
 * eliminated and leave the board. A typical test subscribes lambdas to the static EventManager
 * events, makes pieces through the fixture, steps the driver, then compares what the lambdas
 * recorded with the state of the piece, the board and the soul count. Order matters: listeners go
 * in before the frames that raise their events, and TurnActive is set before a contact that should
 * count. Elimination has two stages, first leaving the board's list and later the end of the
 * object, so tests hold a Handle when they wait for the second.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "tests/game/core/PieceFixture.h"

namespace {
// The listeners set up by CountEliminations hold a reference to an instance, so it has to outlive
// any raise that can still reach them.
struct EventCounts {
    int eliminated = 0;
    int post = 0;
    float postSouls = -1.0f;
};
}  // namespace

class PieceTest : public PieceFixture {
protected:
    // Keys are the address of c with 1 and 2; a test that unsubscribes early must build the same
    // pair. The flag is written on every raise, so passing false also overwrites a cancellation
    // set by a listener that ran before.
    void CountEliminations(EventCounts& c, bool cancel = false) {
        EventManager::PieceEliminated.Subscribe(engine::ListenerKey(&c, 1), [&c, cancel](PieceEliminatedArgs& a) {
            c.eliminated += 1;
            a.Cancelled = cancel;
        });
        EventManager::PostEliminated.Subscribe(engine::ListenerKey(&c, 2), [&c](PostEliminatedArgs& a) {
            c.post += 1;
            c.postSouls = a.SoulCount;
        });
    }
    // Compares addresses without dereferencing p.
    bool Listed(Piece* p) const {
        for (auto& h : board->PiecesOnBoard)
            if (h.Get() == p) return true;
        return false;
    }
};

TEST_F(PieceTest, ResistanceTakesItsDecelerationOffEveryStep) {
    struct Case {
        const char* name;
        float resistance;  // units/s²
        float speed;       // units/s
        bool kinematic;
        float want;        // after five 0.02 s steps
    };
    const Case cases[] = {
        {"plain", 1.0f, 0.5f, false, 0.5f - 5 * 0.02f},
        {"stops at zero", 20.0f, 0.5f, false, 0.0f},
        {"negative speeds up", -1.0f, 0.5f, false, 0.5f + 5 * 0.02f},
        {"kinematic is skipped", 1.0f, 0.5f, true, 0.5f},
    };
    for (const Case& c : cases) {
        Piece* p = MakePiece(enemy, glm::vec2(-0.5f, 0.0f), glm::vec3(0, 0, c.speed), false);
        p->Parameters->Resistance = c.resistance;
        if (c.kinematic) p->RB->SetIsKinematic(true);
        driver_->RunFrames(5);
        if (c.kinematic) {
            EXPECT_FLOAT_EQ(p->transform().Position().x, -0.5f) << c.name;
        } else {
            EXPECT_NEAR(Speed(p), c.want, 1e-5f) << c.name;
            // The piece's own speed field has to follow the body, because the wall rebound takes
            // its length from it.
            EXPECT_NEAR(p->speed, c.want, 1e-5f) << c.name;
        }
        // The next case starts at the same point, so the old piece has to be gone first; the extra
        // frame gives the removal time.
        scene().Destroy(p->gameObject());
        driver_->RunFrames(1);
    }
}

// The two speeds bracket the threshold of 0.1 closely, so a changed limit shows up here.
TEST_F(PieceTest, MovingMeansASpeedAboveATenth) {
    Piece* fast = MakePiece(enemy, glm::vec2(-0.5f, 0), glm::vec3(0, 0, 0.11f));
    Piece* slow = MakePiece(enemy, glm::vec2(0.5f, 0), glm::vec3(0, 0, 0.09f));
    // Any slowing would blur the boundary: a resistance of just 1 takes 0.02 off in one step and
    // turns 0.11 into 0.09.
    fast->Parameters->Resistance = 0.0f;
    slow->Parameters->Resistance = 0.0f;
    driver_->RunFrames(1);
    EXPECT_EQ(fast->Parameters->PieceState, PieceState::MOVING);
    EXPECT_EQ(slow->Parameters->PieceState, PieceState::STATIONARY);
    driver_->RunFrames(1);  // the board, made before the pieces, reads their state of the frame before
    EXPECT_EQ(board->BoardState, BoardState::PIECES_MOVING);
    fast->RB->SetVelocity(glm::vec3(0));
    // Two frames again: the piece turns STATIONARY in the first and the board notices in the
    // second.
    driver_->RunFrames(2);
    EXPECT_EQ(board->BoardState, BoardState::PIECES_STATIONARY);
}

TEST_F(PieceTest, AWallRebounceKeepsThePreImpactSpeedAndAListenerHasTheLastWord) {
    game->TurnActive = true;
    std::vector<WallHitArgs> hits;
    EventManager::WallHit.Subscribe(engine::ListenerKey(&hits), [&hits](WallHitArgs& a) { hits.push_back(a); });
    // The ring wall is not on the deflecting layer: the engine's bounce direction, the piece's own speed.
    Piece* opus = MakePiece(player, glm::vec2(1.1f, 0), glm::vec3(2.0f, 0, 0), false, true);
    ASSERT_TRUE(driver_->RunUntil([&] { return !hits.empty(); }, 60));
    EXPECT_NEAR(glm::length(hits[0].NewVelocity), opus->speed, 1e-4f);
    // Launched at 2.0, the piece must come back with nearly all of it; the small allowance covers
    // what it loses on the way to the wall.
    EXPECT_LT(hits[0].NewVelocity.x, -1.8f);
    // The wall is met at positive x, so a normal of -1 points back to the middle of the board.
    EXPECT_NEAR(hits[0].Normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hits[0].Normal.y, 0.0f);
    EXPECT_NEAR(glm::length(opus->RB->Velocity()), glm::length(hits[0].NewVelocity), 1e-4f);

    // A listener's velocity is the one the piece takes.
    EventManager::WallHit.Subscribe(engine::ListenerKey(&hits, 1), [](WallHitArgs& a) { a.NewVelocity = glm::vec3(0, 0, 0.7f); });
    // The same piece is put back short of the wall and relaunched, now at another z, so the next
    // hit is a fresh contact with the new listener in place.
    opus->RB->SetPosition(glm::vec3(1.1f, Height(), 0.3f));
    opus->RB->SetVelocity(glm::vec3(2.0f, 0, 0));
    // Taken before any frame runs, so RunUntil waits for a hit of this launch and is not satisfied
    // by an earlier one.
    std::size_t before = hits.size();
    ASSERT_TRUE(driver_->RunUntil([&] { return hits.size() > before; }, 60));
    EXPECT_NEAR(opus->RB->Velocity().z, 0.7f, 1e-3f);
    EXPECT_NEAR(opus->RB->Velocity().x, 0.0f, 1e-3f);

    // A push computed from a zero distance never reaches the solver.
    EventManager::WallHit.Subscribe(engine::ListenerKey(&hits, 2), [](WallHitArgs& a) { a.NewVelocity = glm::vec3(NAN); });
    opus->RB->SetPosition(glm::vec3(1.1f, Height(), -0.3f));
    opus->RB->SetVelocity(glm::vec3(2.0f, 0, 0));
    before = hits.size();
    ASSERT_TRUE(driver_->RunUntil([&] { return hits.size() > before; }, 60));
    // A NaN velocity would spread into the position at the next integration step, so frames are
    // run past the hit before both are checked.
    driver_->RunFrames(2);
    EXPECT_TRUE(std::isfinite(opus->RB->Velocity().x));
    EXPECT_TRUE(std::isfinite(opus->transform().Position().x));
}

TEST_F(PieceTest, WallsOnTheWallLayerDeflectWithinFortyFiveDegrees) {
    game->TurnActive = true;
    std::vector<WallHitArgs> hits;
    EventManager::WallHit.Subscribe(engine::ListenerKey(&hits), [&hits](WallHitArgs& a) { hits.push_back(a); });
    engine::GameObject* peg = engine::Templates::Instantiate("Prefabs/Peg");
    peg->transform().SetPosition(glm::vec3(0, 0, 0));
    // The deflection depends on this layer; without it the pieces would bounce straight back and
    // the angle limit would hold for the wrong reason.
    ASSERT_EQ(peg->layer, resources->WallLayer);
    float largest = 0.0f;
    // The turn differs from shot to shot, and a single one could be close to zero, so the largest
    // of twelve is kept for the last check.
    for (int i = 0; i < 12; ++i) {
        Piece* p = MakePiece(player, glm::vec2(-0.6f, 0), glm::vec3(1.5f, 0, 0), false);
        p->Parameters->Resistance = 0.0f;
        std::size_t before = hits.size();
        ASSERT_TRUE(driver_->RunUntil([&] { return hits.size() > before; }, 60));
        // A reference into the vector, good until the next hit is appended, so it is not used
        // after more frames have run.
        const WallHitArgs& h = hits.back();
        float speed = glm::length(h.NewVelocity);
        EXPECT_NEAR(speed, p->speed, 1e-4f);
        // Head on, the bounce is along the normal; 0.75 × the normal turned by up to 45° moves it by at most
        // atan(0.75 sin 45° / (1 + 0.75 cos 45°)), about 19.1°.
        float angle = glm::degrees(std::acos(std::clamp(glm::dot(h.NewVelocity / speed, h.Normal), -1.0f, 1.0f)));
        // The clamp matters here: rounding can lift the dot product of two unit vectors just above
        // 1, acos would then give NaN, and this comparison would fail.
        EXPECT_LE(angle, 19.2f);
        largest = std::max(largest, angle);
        scene().Destroy(p->gameObject());
        driver_->RunFrames(1);
    }
    EXPECT_GT(largest, 2.0f);  // seeded: the deflection did turn some rebounds
}

// The first pair meets with no turn active and the second, half a unit away in z, during one. The
// start of a contact is ignored outside a turn but its end is not, which is why the counts go
// negative.
TEST_F(PieceTest, ContactsCountOnlyDuringATurnButTheirEndAlwaysDoes) {
    int hitsRaised = 0;
    EventManager::PieceHit.Subscribe(engine::ListenerKey(&hitsRaised), [&hitsRaised](PieceHitArgs&) { ++hitsRaised; });
    Piece* a = MakePiece(player, glm::vec2(-0.3f, 0), glm::vec3(1.5f, 0, 0), false, true);
    Piece* b = MakePiece(enemy, glm::vec2(0.0f, 0));
    // At full speed the 0.3 between the centres takes ten frames; the remaining twenty leave time
    // for the contact to end.
    driver_->RunFrames(30);
    EXPECT_EQ(hitsRaised, 0);
    EXPECT_TRUE(b->TurnData->HitPieces.empty());
    EXPECT_EQ(a->collisionCounts, -1);  // not raised at the start, lowered at the end
    EXPECT_EQ(b->collisionCounts, -1);

    game->TurnActive = true;
    Piece* c = MakePiece(player, glm::vec2(-0.3f, 0.5f), glm::vec3(1.5f, 0, 0), false, true);
    Piece* d = MakePiece(enemy, glm::vec2(0.0f, 0.5f));
    driver_->RunFrames(30);
    EXPECT_EQ(hitsRaised, 2);  // one for each side
    ASSERT_EQ(d->TurnData->HitPieces.size(), 1u);
    EXPECT_EQ(d->TurnData->HitPieces[0].Get(), c);
    EXPECT_EQ(d->TurnData->LastContactMethod, PieceContactMethod::OPUS);
    // Enemy is meant relative to the piece itself: d belongs to the enemy and was struck by the
    // player's piece.
    EXPECT_TRUE(d->TurnData->HitEnemyPiece);
    EXPECT_TRUE(c->TurnData->HitThisTurn);
    // Raised at the start and lowered at the end, so a contact wholly inside a turn leaves zero.
    EXPECT_EQ(c->collisionCounts, 0);

    // Contact records last for one turn; left in place, they would affect the next one, since
    // LastContactMethod decides whether an elimination pays souls.
    board->CleanupBoard();
    EXPECT_EQ(d->TurnData->LastContactMethod, PieceContactMethod::NONE);
    EXPECT_TRUE(d->TurnData->HitPieces.empty());
}

TEST_F(PieceTest, TheEdgeEliminatesOnlyEnemyPiecesMarkedToDieOffTheBoard) {
    EventCounts counts;
    CountEliminations(counts);
    float edge = board->ThirdCircleRadius;
    Piece* onEdge = MakePiece(enemy, glm::vec2(edge, 0));
    Piece* past = MakePiece(enemy, glm::vec2(0, -edge - 0.01f));
    Piece* keeps = MakePiece(enemy, glm::vec2(-edge - 0.01f, 0), glm::vec3(0), false);
    Piece* players = MakePiece(player, glm::vec2(0, edge + 0.01f), glm::vec3(0), true);
    // Taken while the piece exists, because the raw pointer says nothing once the object has
    // ended.
    engine::Handle<Piece> gone(past);
    driver_->RunFrames(1);
    EXPECT_EQ(counts.eliminated, 1);
    EXPECT_FALSE(Listed(past));
    EXPECT_TRUE(Listed(onEdge));
    EXPECT_TRUE(Listed(keeps));
    EXPECT_TRUE(Listed(players));
    EXPECT_TRUE(driver_->RunUntil([&] { return !gone; }, 60));  // the fly-off ends it
}

// The normal pay is 10 and ORDAINED doubles it to 20. Being eaten pays nothing even when ordained,
// and so does a last contact by ENVY or WRATH, whatever the elimination method given here.
TEST_F(PieceTest, EliminationPaysItsSoulsAndRaisesBothEvents) {
    struct Case {
        const char* name;
        bool ordained;
        PieceEliminationMethod method;
        PieceContactMethod lastContact;
        float want;
    };
    const Case cases[] = {
        {"plain", false, PieceEliminationMethod::VOID, PieceContactMethod::NONE, 10},
        {"ordained", true, PieceEliminationMethod::SACRIFICE, PieceContactMethod::OPUS, 20},
        {"eaten", false, PieceEliminationMethod::GLUTTON, PieceContactMethod::NONE, 0},
        {"eaten by an aura", true, PieceEliminationMethod::GLUTTON_AURA, PieceContactMethod::NONE, 0},
        {"moved by envy", false, PieceEliminationMethod::BASE_RULES, PieceContactMethod::ENVY, 0},
        {"moved by wrath", false, PieceEliminationMethod::VOID, PieceContactMethod::WRATH, 0},
    };
    for (const Case& c : cases) {
        EventCounts counts;
        CountEliminations(counts);
        Piece* p = MakePiece(enemy, glm::vec2(0.3f, 0.3f));
        if (c.ordained) p->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);
        p->TurnData->LastContactMethod = c.lastContact;
        // Souls add up over the cases, so each one is judged by the difference.
        float before = points->SoulCount;
        p->Destroy(c.method, PieceEliminationFX::BASE);
        EXPECT_FLOAT_EQ(points->SoulCount - before, c.want) << c.name;
        EXPECT_EQ(counts.eliminated, 1) << c.name;
        EXPECT_EQ(counts.post, 1) << c.name;
        EXPECT_FALSE(Listed(p)) << c.name;
        // A second elimination (a trigger meeting an aura during the fly-off) does nothing.
        p->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::VOID);
        EXPECT_EQ(counts.eliminated, 1) << c.name;
        EXPECT_FLOAT_EQ(points->SoulCount - before, c.want) << c.name;
        // The counts live for one pass of the loop, so their listeners must go before the next
        // pass or they would write through a dead reference.
        EventManager::PieceEliminated.Unsubscribe(engine::ListenerKey(&counts, 1));
        EventManager::PostEliminated.Unsubscribe(engine::ListenerKey(&counts, 2));
        // Longer than the one-second limit of the fly-off, so the spot is free for the next piece.
        driver_->RunSeconds(1.1f);
    }
}

// Cancelling stops everything after the first event: no souls, no second event, no removal. The
// piece is still past the edge in the next frame, so the check fires again.
TEST_F(PieceTest, ACancelledEliminationIsTriedAgainEveryFrame) {
    EventCounts counts;
    CountEliminations(counts, true);
    Piece* p = MakePiece(enemy, glm::vec2(board->ThirdCircleRadius + 0.02f, 0));
    float before = points->SoulCount;
    driver_->RunFrames(1);
    EXPECT_EQ(counts.eliminated, 1);
    EXPECT_EQ(counts.post, 0);
    EXPECT_TRUE(Listed(p));
    EXPECT_TRUE(p->IsAlive());
    driver_->RunFrames(1);
    EXPECT_EQ(counts.eliminated, 2);
    EXPECT_FLOAT_EQ(points->SoulCount, before);
}

TEST_F(PieceTest, TheFlyOffEndsPastOneAndAHalfOrAfterASecond) {
    Piece* flying = MakePiece(enemy, glm::vec2(1.25f, 0), glm::vec3(2.0f, 0, 0));
    Piece* still = MakePiece(enemy, glm::vec2(0.2f, 0));
    engine::Handle<Piece> a(flying), b(still);
    flying->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    still->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    EXPECT_FALSE(flying->Collider->Enabled());
    float farthest = 0.0f;
    int frames = 0;
    // The handle is tested before the pointer is used, and the position is read before the frame
    // that may end the piece. The limit of 100 frames keeps a failure from looping forever.
    while (a && frames < 100) {
        farthest = std::max(farthest, glm::length(flying->transform().Position()));
        driver_->RunFrames(1);
        ++frames;
    }
    EXPECT_FALSE(a);
    EXPECT_LE(farthest, 1.50f + 2.5f * 0.02f * 1.25f);  // at most one frame's flight past 1.50
    // Fifty frames are one second, so fewer means that distance ended the flight and not the
    // timer.
    EXPECT_LT(frames, 50);
    EXPECT_TRUE(b);  // still short of 1.43: only the one-second safety ends it
    // Runs out the rest of the second plus a small margin: after 10 frames, 0.2 s have passed and
    // 0.83 s remain to run.
    driver_->RunSeconds(1.0f - frames * 0.02f + 0.03f);
    EXPECT_FALSE(b);
}

// A falling body is far faster than a tenth, so judged by speed alone it would hold the board at
// PIECES_MOVING.
TEST_F(PieceTest, APieceThatFellBelowTheTableCountsAsSettled) {
    Piece* p = MakePiece(enemy, glm::vec2(0, 0), glm::vec3(0), false);
    p->RB->SetConstraints(engine::RigidbodyConstraints::NONE);
    p->RB->SetPosition(glm::vec3(3.0f, Height(), 0));  // off the table's floor
    driver_->RunUntil([&] { return p->transform().Position().y < Piece::FloorHeight; }, 200);
    // One frame for the piece to settle below the floor height and one for the board to read it.
    driver_->RunFrames(2);
    EXPECT_EQ(p->Parameters->PieceState, PieceState::STATIONARY);
    EXPECT_EQ(board->BoardState, BoardState::PIECES_STATIONARY);
}

TEST_F(PieceTest, AnOpusRemembersItsObjectAndEmptyingTheBoardPaysNothing) {
    EventCounts counts;
    CountEliminations(counts);
    Piece* opus = MakePiece(player, glm::vec2(0, -0.9f), glm::vec3(0), false, true);
    MakePiece(enemy, glm::vec2(0.2f, 0));
    EXPECT_EQ(Piece::Opus.Get(), opus->gameObject());
    EXPECT_EQ(board->GetPieces(player).size(), 1u);
    EXPECT_EQ(board->GetPieces(enemy).size(), 1u);
    EXPECT_TRUE(board->GetPieces(nullptr).empty());
    float before = points->SoulCount;
    // Removal by this route bypasses the elimination path, so no event is raised and no souls are
    // paid.
    board->EmptyBoard();
    EXPECT_TRUE(board->PiecesOnBoard.empty());
    EXPECT_EQ(counts.eliminated, 0);
    EXPECT_FLOAT_EQ(points->SoulCount, before);
    // Checked without running a frame: the static handle must already read as empty when
    // EmptyBoard returns.
    EXPECT_FALSE(Piece::Opus);
}
