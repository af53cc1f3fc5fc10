/*
 * Tests what a bolt does to the things it meets and how a pulse passes from piece to piece. SetUp
 * runs one frame and then gives the point counts known values, so that a pulse's payout can be
 * compared exactly. The bolt tests listen to BoltHit, whose handler finds the piece already moving
 * and can spare the bolt by changing the record. The pulse tests run until the generator's
 * ImpendingPulses is back at zero and then check which pieces were reached and what they paid.
 */
#include <cmath>
#include <string>

#include "GeneratorFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/board/Bolt.h"
#include "game/board/Pulse.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/presentation/Arc.h"

class BoltPulseTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        player = scene().CreateObject("Player")->AddComponent<Player>();
        points = scene().CreateObject("Points")->AddComponent<PointManager>();
        // The new components get a frame first, so their start-up cannot overwrite the counts set
        // below.
        driver_->RunFrames(1);
        points->SoulCount = 0.0f;
        points->AlbedoCount = 1.0f;
        points->RubedoCount = 1.0f;
    }
    // One position and one direction match the count of one, so the bolt starts exactly at the
    // given point. Reading with at(0) throws if no bolt came back, instead of reading past the
    // end.
    Bolt* Fire(const glm::vec3& from, const glm::vec3& dir, float speed, float strength) {
        auto bolts = generator->CreateBolt(1, {from}, {dir}, {BoltSource::PLAYER}, speed, strength, nullptr);
        return bolts.at(0).Get();
    }
    Player* player = nullptr;
    PointManager* points = nullptr;
};

TEST_F(BoltPulseTest, ABoltKnocksThePieceAlongItsFlightAtItsStrengthAndEnds) {
    struct Case {
        const char* name;
        glm::vec3 dir;
        float strength;
    };
    const Case cases[] = {{"along +x", {1.0f, 0.0f, 0.0f}, 3.0f},
                          {"along -z", {0.0f, 0.0f, -1.0f}, 7.5f},
                          {"no strength stops it", {1.0f, 0.0f, 0.0f}, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece* piece = MakePiece({0.0f, 0.0f, 0.0f});
        piece->Parameters->Resistance = 0.0f;
        piece->RB->SetVelocity({0.0f, 0.05f, 0.05f});  // its own speed is replaced, not added to
        // The bolt starts 0.4 behind the piece along its own heading, for instance at z = 0.4 when
        // it flies along -z. Its speed of 2 equals none of the strengths, so the piece's new speed
        // can only come from the strength.
        engine::Handle<Bolt> bolt = Fire(-0.4f * c.dir, c.dir, 2.0f, c.strength);
        int hits = 0;
        // None of the cases expects -1, so a handler that never ran would show up in the
        // comparisons.
        glm::vec3 seen{-1.0f};
        EventManager::BoltHit.Subscribe(engine::ListenerKey(&hits), [&](BoltHitArgs& a) {
            ++hits;
            EXPECT_EQ(a.Bolt.Get(), bolt.Get());
            EXPECT_EQ(a.HitPiece.Get(), piece);
            EXPECT_FALSE(a.HitWall);
            seen = piece->RB->Velocity();  // already moving when the listeners hear of it
        });
        ASSERT_TRUE(driver_->RunUntil([&] { return hits > 0; }, 100));
        // The handler refers to locals of this loop pass, so it must be gone before the next pass
        // begins.
        EventManager::BoltHit.Unsubscribe(engine::ListenerKey(&hits));
        EXPECT_NEAR(seen.x, c.dir.x * c.strength, 1e-3f);
        EXPECT_NEAR(seen.y, 0.0f, 1e-3f);
        EXPECT_NEAR(seen.z, c.dir.z * c.strength, 1e-3f);
        EXPECT_EQ(piece->TurnData->LastContactMethod, PieceContactMethod::BOLT);
        EXPECT_FALSE(bolt) << "ended at its hit";
        EXPECT_FALSE(generator->AnyBoltAlive());
        EXPECT_TRUE(generator->BoardBolts.empty());
        board->EmptyBoard();
        driver_->RunFrames(2);
    }
}

TEST_F(BoltPulseTest, AKeptBoltLivesToItsSafetyTimeAndAWallIsAHitButAnythingElseIsNot) {
    Piece* piece = MakePiece({0.0f, 0.0f, 0.0f});
    piece->Parameters->Resistance = 0.0f;
    std::vector<std::string> hits;
    bool keep = true;
    EventManager::BoltHit.Subscribe(engine::ListenerKey(&hits), [&](BoltHitArgs& a) {
        hits.push_back(a.HitPiece ? "piece" : a.HitWall ? "wall" : "?");
        // The change is made in the record itself, and the bolt's fate follows from it after the
        // handlers have run. Once keep is false, later bolts end at their hit.
        if (keep) a.DestroyOnHit = false;
    });
    const double start = engine::Time::TimeSinceStart();
    engine::Handle<Bolt> kept = Fire({-0.4f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.0f, 0.5f);
    ASSERT_TRUE(driver_->RunUntil([&] { return !hits.empty(); }, 100));
    EXPECT_EQ(hits[0], "piece");
    // One more frame passes so that an end merely put off to the next frame would also be noticed.
    driver_->RunFrames(1);
    EXPECT_TRUE(kept) << "a listener kept it";
    EXPECT_TRUE(generator->AnyBoltAlive());
    ASSERT_TRUE(driver_->RunUntil([&] { return !kept; }, 400));
    // The life is counted from the bolt's creation, so the hit along the way neither shortens it
    // nor starts it again. The margin allows for whole frames.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - start, Bolt::SafetyTime, 0.05);
    EXPECT_TRUE(generator->BoardBolts.empty());
    board->EmptyBoard();
    driver_->RunFrames(2);

    keep = false;
    hits.clear();
    auto* wall = scene().CreateObject("Wall");
    wall->tag = "Wall";
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.05f, 0.5f, 2.0f});
    wall->transform().SetPosition({0.5f, 0.0f, 0.0f});
    auto* post = scene().CreateObject("Post");
    post->AddComponent<engine::BoxCollider>()->SetSize({0.05f, 0.5f, 0.05f});
    post->transform().SetPosition({-0.3f, 0.0f, 0.5f});
    // The wall and the post were placed through their transforms. Syncing hands those positions to
    // physics before the bolt flies.
    engine::Physics::SyncTransforms();
    engine::Handle<Bolt> atWall = Fire({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2.0f, 1.0f);
    ASSERT_TRUE(driver_->RunUntil([&] { return !hits.empty(); }, 100));
    EXPECT_EQ(hits, std::vector<std::string>{"wall"});
    EXPECT_FALSE(atWall);

    // The untagged post is neither a piece nor a wall: no hit, and the bolt flies on.
    hits.clear();
    // The bolt heads straight for the post, 0.3 ahead of it, which is 0.15 s of flight at a speed
    // of 2.
    engine::Handle<Bolt> past = Fire({-0.3f, 0.0f, 0.2f}, {0.0f, 0.0f, 1.0f}, 2.0f, 1.0f);
    driver_->RunFrames(20);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(past);
    EventManager::BoltHit.Unsubscribe(engine::ListenerKey(&hits));
}

TEST_F(BoltPulseTest, APulseHopsAlongALineEveryTenthOfASecondAndPaysEachPieceOnce) {
    // A line 0.1 apart under a reach of 0.15: each hop reaches the next piece only. The second is the Opus.
    std::vector<Piece*> line;
    for (int i = 0; i < 4; ++i) line.push_back(MakePiece({0.1f * float(i), 0.0f, 0.0f}, i == 1));
    line[1]->Parameters->Owner = player;
    line[3]->Parameters->Owner = player;  // a player piece pays Souls like an enemy's
    MakePiece({0.8f, 0.0f, 0.0f});         // out of every hop's reach

    // The start is 0.1 short of the first piece, so the reach of 0.15 takes in that one but not
    // the second, 0.2 away.
    generator->CreatePulse({-0.1f, 0.0f, 0.0f}, 0.15f, nullptr, 2.0f);
    auto pulses = scene().FindObjectsOfType<Pulse>();
    ASSERT_EQ(pulses.size(), 1u);
    Pulse* pulse = pulses[0];
    const double start = engine::Time::TimeSinceStart();
    std::vector<double> reachedAt;
    std::size_t arcs = 0;
    // The condition also takes samples each time it is asked: it stamps newly reached pieces with
    // the time and keeps the highest arc count, since arcs fade and could not be counted
    // afterwards.
    ASSERT_TRUE(driver_->RunUntil(
        [&] {
            while (reachedAt.size() < pulse->pulsedPieces.size()) reachedAt.push_back(engine::Time::TimeSinceStart() - start);
            arcs = std::max(arcs, scene().FindObjectsOfType<Arc>().size());
            return generator->ImpendingPulses == 0;
        },
        200));
    ASSERT_EQ(pulse->pulsedPieces.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(pulse->pulsedPieces[i].Get(), line[i]) << i;
    // A new piece is noticed only when the condition is next asked, so a gap may differ from
    // HopDelay by about a frame.
    for (std::size_t i = 1; i < reachedAt.size(); ++i)
        EXPECT_NEAR(reachedAt[i] - reachedAt[i - 1], Pulse::HopDelay, 0.021) << i;
    // The pulse's strength of 2 multiplies a payout of 3 for the Opus, so Albedo goes from 1 to 7.
    // The other three pieces pay 10 each times 2, which makes 60 Souls.
    EXPECT_EQ(points->AlbedoCount, 1.0f + 2.0f * 3.0f) << "the Opus pays Albedo";
    EXPECT_EQ(points->SoulCount, 3 * 2.0f * 10.0f) << "every other piece, of either side, pays Souls";
    // The hops are a tenth of a second apart while an arc lasts 0.75 s, so several are alive at
    // once.
    EXPECT_GE(arcs, 3u) << "an arc to each piece, fading in 0.75 s";
    EXPECT_TRUE(pulse->Complete());
}

TEST_F(BoltPulseTest, TwoPiecesInEachOthersReachAreEachPulsedOnce) {
    MakePiece({0.0f, 0.0f, 0.0f});
    MakePiece({0.05f, 0.0f, 0.0f});
    // Both pieces are within reach of the start and of each other, so each could be reached by two
    // ways.
    generator->CreatePulse({0.0f, 0.0f, 0.0f}, 0.2f, nullptr, 1.0f);
    ASSERT_TRUE(driver_->RunUntil([&] { return generator->ImpendingPulses == 0; }, 100));
    // Two pieces at 10 Souls and strength 1 make 20. A pulse going back and forth would pay more.
    EXPECT_EQ(points->SoulCount, 20.0f);
}
