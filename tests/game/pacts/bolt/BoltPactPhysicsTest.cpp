// The bolt pacts where real contacts decide: a wall's normal aims Shrapnel, a kept bolt bounces between a wall and a
// piece, a chain's bolts pass through the piece they start in, and Flameslinger's bolts may strike their own piece.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/board/GameBoardGenerator.h"
#include "tests/game/pacts/bolt/BoltBench.h"

// Lets the physics make the contacts that the other tests raise by hand, and records every bolt
// hit in order. Each test sets pieces, walls and bolts on or near the x axis, gives one of them a
// velocity and runs frames until the awaited event or a limit. The order and number of hits, or
// the directions of the new bolts, then show how the pact dealt with the contact.
class BoltPactPhysics : public BoltBench {
protected:
    void SetUp() override {
        BoltBench::SetUp();
        EventManager::BoltHit.Subscribe(engine::ListenerKey(&hits), [this](BoltHitArgs& a) {
            // The sources are copied during the event, since the bolt may be gone by the time a
            // test reads the record.
            hits.push_back({a.Bolt.Get(), a.HitPiece.Get(), a.HitWall, a.Bolt ? *a.Bolt->Sources : std::vector<BoltSource>{}});
        });
    }
    // A piece of the board's kind: it bounces and glides.
    Piece* BoardPiece(Piece* piece) {
        // No resistance, so the piece keeps its speed until it meets something; the bounciness is
        // the same as the bench's wall.
        piece->Parameters->Resistance = 0.0f;
        piece->Collider->SetBounciness(0.9f);
        return piece;
    }

    struct HitSeen {
        Bolt* bolt;
        Piece* piece;
        bool wall;
        std::vector<BoltSource> sources;
    };
    std::vector<HitSeen> hits;
};

TEST_F(BoltPactPhysics, ShrapnelBoltsFlyBackOffTheWallThePieceHit) {
    Add("ShrapnelPact", 1);
    Wall(0.6f);
    std::vector<glm::vec3> aims;
    EventManager::BoltCreated.Subscribe(engine::ListenerKey(&aims), [&](BoltCreatedArgs& a) {
        // The directions are taken as the bolts are created, before any contact can turn them.
        for (const auto& d : a.Directions) aims.push_back(*d);
    });
    Piece* opus = BoardPiece(PlayerPiece({0.2f, 0.0f, 0.0f}));
    game->TurnActive = true;
    opus->RB->SetVelocity({2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(driver_->RunUntil([&] { return !aims.empty(); }, 50));
    ASSERT_EQ(aims.size(), 4u);
    for (const glm::vec3& aim : aims) EXPECT_LE(AngleBetween(aim, {-1.0f, 0.0f, 0.0f}), 35.0f + 1e-3f) << "away from the wall";
    // The key is the address of a local, so the listener has to go before that local does.
    EventManager::BoltCreated.Unsubscribe(engine::ListenerKey(&aims));
}

TEST_F(BoltPactPhysics, ARicochetBoltBouncesOffTheWallAndAPieceAndEndsAtItsThirdHit) {
    Add("RicochetPact", 2);
    Wall(0.6f);
    Piece* piece = BoardPiece(MakePiece({0.3f, 0.0f, 0.0f}));
    // The bolt starts between the piece at 0.3 and the wall at 0.6 and flies at the wall, so the
    // order must be wall, piece, wall: two bounces, and the third hit ends it.
    engine::Handle<Bolt> bolt = generator->CreateBolt(1, {glm::vec3(0.45f, 0.0f, 0.0f)}, {glm::vec3(1.0f, 0.0f, 0.0f)},
                                                      {BoltSource::PLAYER}, 3.0f, 2.0f, nullptr)[0];
    const bool ended = driver_->RunUntil([&] { return !bolt; }, 200);
    std::string seen;
    // Anything else it struck would show as a question mark and spoil the match.
    for (const HitSeen& hit : hits) seen += hit.wall ? 'w' : hit.piece == piece ? 'p' : '?';
    EXPECT_TRUE(ended);
    EXPECT_EQ(seen, "wpw");
    EXPECT_FALSE(generator->AnyBoltAlive());
}

TEST_F(BoltPactPhysics, AChainsBoltsPassThroughThePieceTheyStartInAndAreAimedAwayFromIt) {
    Add("ChainReactionPact", 3);  // 3 bolts
    Add("SpatialOmnisciencePact");
    Piece* struck = BoardPiece(MakePiece({0.0f, 0.0f, 0.0f}));  // the enemy's only piece
    generator->CreateBolt(1, {glm::vec3(-0.4f, 0.0f, 0.0f)}, {glm::vec3(1.0f, 0.0f, 0.0f)}, {BoltSource::PLAYER}, 3.0f,
                          3.0f, nullptr);
    ASSERT_TRUE(driver_->RunUntil([&] { return !hits.empty(); }, 50));
    ASSERT_EQ(hits[0].piece, struck);
    // Exactly three are left, so the bolt that struck is already gone.
    const std::vector<BoltSeen> chain = Bolts();
    ASSERT_EQ(chain.size(), 3u);
    // A bolt aimed at the piece it starts in would have no distance to cover, and so no direction
    // and no speed.
    for (const BoltSeen& bolt : chain) EXPECT_GT(Length(bolt.velocity), 1.0f) << "none idles on its own piece";
    driver_->RunFrames(30);
    EXPECT_EQ(hits.size(), 1u) << "the chain's bolts never strike the piece they left";
}

TEST_F(BoltPactPhysics, FlameslingersBoltsMayStrikeThePieceTheyAreFlungFrom) {
    Add("FlameslingerPact", 4);
    Piece* opus = BoardPiece(PlayerPiece({-0.4f, 0.0f, 0.0f}));
    Fired(opus);
    game->TurnActive = true;
    motionBoard->moving = true;
    opus->RB->SetVelocity({0.5f, 0.0f, 0.0f});
    ASSERT_TRUE(driver_->RunUntil([&] { return triggers > 0; }, 50));
    // The volley starts inside the piece, so a few frames are enough for contacts to show.
    driver_->RunFrames(3);
    int selfHits = 0;
    for (const HitSeen& hit : hits) selfHits += hit.piece == opus ? 1 : 0;
    // Only some hit is asked for, as the number depends on how the bolts are flung.
    EXPECT_GT(selfHits, 0);
}
