/*
 * Measures when and how hard WrathEnemy and TheConquerorEnemy throw pieces about: the timed
 * pounds, the tornado's lift and slam, the soul piece's hop, and the length of their scripts.
 * Encounter prepares an enemy in a chosen phase, Shoot raises PieceFired, from which the pounds
 * and the tornado are timed, and EndPlayerTurn raises the TurnEnded that stops the pounds. Time
 * passes only in the frames the tests run, so waits in seconds are turned into frame counts. A
 * piece in flight carries a ThrownPiece component until it has landed, and several tests wait for
 * that to go.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyLines.h"
#include "game/enemies/TheConquerorEnemy.h"
#include "game/enemies/ThrownPiece.h"
#include "game/enemies/WrathBox.h"
#include "game/enemies/WrathEnemy.h"
#include "tests/game/enemies/EnemyFixture.h"

// The two Wrath enemies on the real board: their pounds and the tornado throw pieces on Bullet bodies, and the
// times of it all run on the frame clock (0.02 s frames).
class WrathEnemyTest : public EnemyFixture {
protected:
    // Converts between seconds and frames throughout, so it has to equal the step the driver runs:
    // 4.4 s is 220 frames.
    static constexpr float Frame = 0.02f;  // seconds

    // The phase is written after Init so that nothing Init does can replace it. A test can thus
    // start in a late phase without playing the earlier ones.
    template <class T>
    T* Encounter(int phase) {
        T* enemy = MakeEnemy<T>();
        enemy->Init();
        enemy->currentPhase = phase;
        return enemy;
    }
    Piece* EnemyPiece(Enemy* owner, glm::vec2 at) {
        Piece* piece = MakePiece(owner, at);
        driver_->RunFrames(1);
        return piece;
    }
    // The player's shot of the Opus from where it rests.
    Piece* Shoot(glm::vec2 at) {
        // The Opus gets no speed: the raised event alone tells the enemies that a shot was made,
        // and the piece stays where a test puts it.
        Piece* opus = MakePiece(player, at, glm::vec3(0.0f), false, true);
        PieceFiredArgs fired;
        fired.Piece = opus;
        EventManager::PieceFired.Raise(fired);
        return opus;
    }
    void EndPlayerTurn() {
        TurnArgs end = PlayerTurn(1);
        EventManager::TurnEnded.Raise(end);
    }
    // The seconds after the shot at which a piece at rest on the board was thrown upwards, over that many seconds.
    std::vector<float> PoundTimes(Piece* watched, float seconds) {
        std::vector<float> at;
        // Rounded, not cut off, because a float quotient can land just below a whole number and
        // lose a frame: 1.3 / 0.02 has to give 65.
        const int frames = int(std::lround(seconds / Frame));
        for (int i = 1; i <= frames; ++i) {
            const float before = watched->RB->Velocity().y;
            driver_->RunFrames(1);
            // A landing also stops a fall, but leaves no upward speed.
            const float after = watched->RB->Velocity().y;
            // Both conditions are needed. A landing that takes the speed from -3 to 0 is a jump of
            // 3 but ends at 0, so it is not counted, while a throw from 0 to 7 passes both. Frame
            // 50 is recorded as 1.0 s.
            if (after > before + 1.0f && after > 0.5f) at.push_back(float(i) * Frame);
        }
        return at;
    }
};

TEST_F(WrathEnemyTest, PoundsFallOnTheFrameClockWhileThePlayersTurnLasts) {
    struct Case {
        const char* what;
        bool conqueror;
        int phase;
        std::vector<float> pounds;  // seconds after the shot, within 6 s
    };
    const Case cases[] = {
        {"Lord, phase 1: once", false, 1, {1.0f}},
        {"Lord, phase 2", false, 2, {0.5f, 2.0f, 3.5f, 5.0f}},
        {"Conqueror, phase 2", true, 2, {0.5f, 1.25f, 2.75f, 4.25f, 5.75f}},
    };
    for (const Case& c : cases) {
        Enemy* enemy = c.conqueror ? static_cast<Enemy*>(Encounter<TheConquerorEnemy>(c.phase))
                                   : static_cast<Enemy*>(Encounter<WrathEnemy>(c.phase));
        // A piece on the centre: the Conqueror's outward push is nothing there, so it only goes up.
        Piece* watched = EnemyPiece(enemy, {0.0f, 0.0f});
        Shoot({0.0f, -1.0f});
        // Watches 0.3 s beyond the last expected pound, which leaves room for the frame or so of
        // delay each wait may add.
        const std::vector<float> at = PoundTimes(watched, c.pounds.back() + 0.3f);
        ASSERT_EQ(at.size(), c.pounds.size()) << c.what;
        // Each wait runs from the last pound and ends at the first frame that reaches it: never early, at most a
        // frame late.
        for (std::size_t i = 0; i < at.size(); ++i) {
            const float wait = at[i] - (i == 0 ? 0.0f : at[i - 1]);
            // Waits are compared instead of times since the shot, so small delays do not add up
            // from pound to pound. For the Conqueror the expected waits are 0.5, 0.75, 1.5, 1.5
            // and 1.5 s.
            const float wanted = c.pounds[i] - (i == 0 ? 0.0f : c.pounds[i - 1]);
            EXPECT_GE(wait, wanted - 1e-3f) << c.what << ", pound " << i + 1;
            // The extra frame is really used: 0.75 s is 37.5 frames, so the pound comes at frame
            // 38, after 0.76 s.
            EXPECT_LE(wait, wanted + Frame + 1e-3f) << c.what << ", pound " << i + 1;
        }
        EndPlayerTurn();
        // Two seconds is longer than the longest wait in the table, 1.5 s, so a pound still
        // pending would show up here.
        EXPECT_TRUE(PoundTimes(watched, 2.0f).empty()) << c.what << ": nothing once the turn is over";
        enemy->Destroy();
        // The enemy's pieces are removed explicitly, or they would still lie on the board when the
        // next case puts its own on the centre.
        for (Piece* p : board->GetPieces(enemy)) p->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
        driver_->RunFrames(2);
    }
}

TEST_F(WrathEnemyTest, APoundThrowsTheEnemysPiecesIntoTheAirSpinningAndTheyLandBackOnThePlane) {
    auto* lord = Encounter<WrathEnemy>(1);
    Piece* piece = EnemyPiece(lord, {0.3f, 0.2f});
    Piece* other = MakePiece(player, {-0.5f, 0.5f});
    const float rest = piece->RB->Position().y;
    const float damping = piece->RB->AngularDamping();
    // Called directly, without a shot, so the velocities can be read before a frame of gravity or
    // damping changes them.
    lord->PoundFist();
    EXPECT_NEAR(piece->RB->Velocity().y, 7.0f, 1e-4f) << "phase 1 throws up at 7";
    EXPECT_NEAR(glm::length(piece->RB->AngularVelocity()), WrathFist::Spin, 1e-3f);
    EXPECT_FLOAT_EQ(piece->RB->AngularDamping(), WrathFist::ThrownDamping);
    EXPECT_FLOAT_EQ(other->RB->Velocity().y, 0.0f) << "only the enemy's pieces";
    EXPECT_EQ(piece->TurnData->LastContactMethod, PieceContactMethod::NONE) << "the Lord marks nothing";
    float highest = rest;
    // The condition runs once a frame and doubles as the recorder of the highest point. The limit
    // of 200 frames is 4 s.
    ASSERT_TRUE(driver_->RunUntil(
        [&] {
            highest = std::max(highest, piece->RB->Position().y);
            return !piece->GetComponent<ThrownPiece>();
        },
        200))
        << "it comes down again";
    EXPECT_GT(highest, rest + 1.5f) << "a real flight under gravity";
    EXPECT_NEAR(piece->RB->Position().y, rest, 1e-4f);
    EXPECT_EQ(piece->RB->Constraints(), engine::RigidbodyConstraints::FREEZE_POSITION_Y |
                                            engine::RigidbodyConstraints::FREEZE_ROTATION)
        << "back on the plane, upright";
    EXPECT_NEAR(glm::length(piece->RB->AngularVelocity()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec2(piece->RB->Position().x, piece->RB->Position().z) - glm::vec2(0.3f, 0.2f)),
                0.0f, 1e-3f)
        << "straight up and down";

    EndPlayerTurn();
    EXPECT_FLOAT_EQ(piece->RB->AngularDamping(), damping) << "the turn's end gives the damping back";
    lord->Destroy();

    // A turn that ends before the encounter's first pound leaves the damping alone.
    auto* calm = Encounter<WrathEnemy>(1);
    Piece* still = EnemyPiece(calm, {0.6f, 0.0f});
    // A value set just for this piece, so that a turn end writing any other damping would show.
    still->RB->SetAngularDamping(0.4f);
    Shoot({0.0f, -1.0f});
    // Ten frames are 0.2 s, well before the first pound of phase 1 at 1.0 s, so there is no
    // changed damping to give back.
    driver_->RunFrames(10);
    EndPlayerTurn();
    EXPECT_FLOAT_EQ(still->RB->AngularDamping(), 0.4f);
    EXPECT_FLOAT_EQ(calm->fist.angDam, WrathFist::NoDamping);
    calm->Destroy();
}

TEST_F(WrathEnemyTest, TheConquerorsPoundPushesOutwardAndAThrownPieceOffTheBoardPaysNoSouls) {
    auto* conqueror = Encounter<TheConquerorEnemy>(2);
    Piece* edge = EnemyPiece(conqueror, {1.05f, 0.0f});
    std::vector<PieceEliminationFX> effects;
    // The address of effects serves as the key, and the handler writes to that local vector. It
    // must be unsubscribed before the test returns, or a later event would write to a vector that
    // no longer exists.
    EventManager::PieceEliminated.Subscribe(engine::ListenerKey(&effects), [&effects](PieceEliminatedArgs& a) {
        effects.push_back(a.FX);
    });
    const float souls = points->SoulCount;
    conqueror->PoundFist();
    const glm::vec3 v = edge->RB->Velocity();
    // The push grows with the distance from the centre: 0.75 times 1.05 is about 0.79 here, and a
    // piece at the centre gets none.
    EXPECT_NEAR(v.x, 0.75f * 1.05f, 1e-3f) << "outward";
    EXPECT_GT(v.y, 2.5f) << "and up";
    EXPECT_EQ(edge->TurnData->LastContactMethod, PieceContactMethod::WRATH);
    // The piece is destroyed in flight, so its end is followed through a handle and the raw
    // pointer is not used after this.
    const engine::Handle<Piece> thrown(edge);
    ASSERT_TRUE(driver_->RunUntil([&] { return !thrown; }, 200)) << "its flight takes it past the third circle";
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0], PieceEliminationFX::IGNITE);
    EXPECT_FLOAT_EQ(points->SoulCount, souls) << "last touched by WRATH: no Souls";
    EventManager::PieceEliminated.Unsubscribe(engine::ListenerKey(&effects));
    conqueror->Destroy();
}

TEST_F(WrathEnemyTest, TheTornadoLiftsFromFourAndAHalfSecondsAndSlamsAtFiveAndAHalf) {
    auto* conqueror = Encounter<TheConquerorEnemy>(1);
    // The order of creation matters, because the tornado gives each piece a swirl by its index on
    // the board: this one is 0 and the next is 1.
    Piece* first = EnemyPiece(conqueror, {0.5f, 0.0f});
    Piece* second = EnemyPiece(conqueror, {0.0f, 0.6f});
    const float rest = first->RB->Position().y;
    Shoot({0.0f, -1.0f});
    driver_->RunFrames(int(std::lround(4.4f / Frame)));
    EXPECT_NEAR(first->RB->Position().y, rest, 1e-4f) << "nothing before 4.5 s";
    // Another 25 frames bring the time to 4.9 s, between the lift at 4.5 s and the slam at 5.5 s.
    driver_->RunFrames(int(std::lround(0.5f / Frame)));
    // The two pieces are the board's first and second: swirled at 3.5 and 1.5.
    int index = 0;
    for (Piece* p : {first, second}) {
        EXPECT_GT(p->RB->Position().y, rest + 0.3f) << "lifting";
        const glm::vec3 want = TheConquerorEnemy::SwirlFor(p->RB->Position(), index++);
        // The wanted velocity depends on where the piece is, and the piece has moved since its
        // speed was last set, hence the wide tolerance.
        EXPECT_NEAR(glm::length(p->RB->Velocity() - want), 0.0f, 0.3f) << "swirling about the centre";
        EXPECT_EQ(p->TurnData->LastContactMethod, PieceContactMethod::NONE) << "not yet marked";
    }
    // In both cases the lift is 1.2 times the swirl: 3.5 gives 4.2 and 1.5 gives 1.8.
    EXPECT_NEAR(first->RB->Velocity().y, 4.2f, 0.3f);
    EXPECT_NEAR(second->RB->Velocity().y, 1.8f, 0.3f);

    // The slam at 5.5 s: straight down at 10, marked WRATH.
    ASSERT_TRUE(driver_->RunUntil([&] { return first->RB->Velocity().y < -9.0f; }, 40));
    EXPECT_NEAR(conqueror->timer, 0.0f, 1e-4f) << "the cycle starts again from the slam";
    for (Piece* p : {first, second}) {
        EXPECT_NEAR(p->RB->Velocity().x, 0.0f, 1e-3f);
        EXPECT_EQ(p->TurnData->LastContactMethod, PieceContactMethod::WRATH);
    }
    const int nextLift = int(std::lround(4.5f / Frame));
    // 222 frames after the slam is 4.44 s, just short of the next lift. The ten frames run after
    // the checks lead to 4.64 s, just past it.
    driver_->RunFrames(nextLift - 3);
    EXPECT_FALSE(first->GetComponent<ThrownPiece>()) << "down on the plane";
    EXPECT_NEAR(first->RB->Position().y, rest, 1e-4f) << "the next tornado waits 4.5 s from the slam";
    driver_->RunFrames(10);
    EXPECT_GT(first->RB->Position().y, rest) << "and then lifts again";
    conqueror->Destroy();
}

TEST_F(WrathEnemyTest, TheSoulPieceHopsAwayOnceWhenTheOpusFirstComesClose) {
    auto* conqueror = Encounter<TheConquerorEnemy>(3);
    TurnArgs first = PlayerTurn(1);
    // The soul piece is summoned by the turn's start, so the event and a few frames must come
    // before the shot.
    EventManager::TurnStarted.Raise(first);
    driver_->RunFrames(3);
    ASSERT_TRUE(conqueror->soulPiece) << "the summoned soul piece is known";
    Piece* soul = conqueror->soulPiece.Get();
    EXPECT_EQ(board->GetPieces(conqueror).size(), 1u) << "no restock in the soul phase";
    Piece* opus = Shoot({0.0f, -0.6f});
    driver_->RunFrames(5);
    EXPECT_FALSE(conqueror->juked) << "far off: nothing";
    // Moved by hand, so the distance at which the hop is tested does not depend on how a shot
    // would roll.
    opus->RB->SetPosition(glm::vec3(0.0f, opus->RB->Position().y, -0.2f));
    driver_->RunFrames(2);
    EXPECT_TRUE(conqueror->juked);
    // Checked against 4 rather than 5 because gravity may already have slowed the hop in the
    // frames just run.
    EXPECT_GT(soul->RB->Velocity().y, 4.0f) << "it hops up by 5";
    ASSERT_TRUE(driver_->RunUntil([&] { return !soul->GetComponent<ThrownPiece>(); }, 200));
    const float settled = soul->RB->Velocity().y;
    // Goes to 0.15 from wherever the soul piece came down, so a missing second hop cannot be put
    // down to the Opus being too far off.
    opus->RB->SetPosition(glm::vec3(soul->RB->Position().x, opus->RB->Position().y, soul->RB->Position().z - 0.15f));
    driver_->RunFrames(3);
    EXPECT_NEAR(soul->RB->Velocity().y, settled, 1e-4f) << "once an encounter";
    conqueror->Destroy();
}

TEST_F(WrathEnemyTest, TheirScreamsAndLinesAreThePartsAndTheirOwn) {
    EXPECT_EQ(WrathBox::Letters(198), std::string(198, 'A'));
    EXPECT_EQ(WrathBox::Letters(432).size(), 432u);
    // npos means that no character other than 'A' was found, so the whole string is made of that
    // letter.
    EXPECT_EQ(WrathBox::Letters(42).find_first_not_of('A'), std::string::npos);
    struct Case {
        const char* script;
        std::size_t lines;
    };
    const Case cases[] = {
        {"Dialogue/Wrath/Intro", 3},        {"Dialogue/Wrath/Return", 2},
        {"Dialogue/Wrath/Beaten", 1},       {"Dialogue/Wrath/Lost", 2},
        {"Dialogue/TheConqueror/Intro", 3}, {"Dialogue/TheConqueror/Return", 1},
        {"Dialogue/TheConqueror/PhaseThree", 1}, {"Dialogue/TheConqueror/Beaten", 1},
        {"Dialogue/TheConqueror/Lost", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Conversation::Load(c.script).Messages.size(), c.lines) << c.script;
    // With at() an empty script ends in an exception the test reports, where plain indexing would
    // be undefined.
    EXPECT_EQ(Conversation::Load("Dialogue/TheConqueror/Intro").Messages.at(0).Message, "...");
}
