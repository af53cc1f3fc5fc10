// The bolt pacts' own cases: the volleys they add, how they rewrite a volley before it is made, how long they keep a
// bolt, and what they pay for bolts.
#include <string>
#include <vector>

#include "tests/game/pacts/bolt/BoltBench.h"

// Puts one bolt pact or a pair of them on the bench, drives them with volleys, hits and
// eliminations, and checks the bolts and the pay that follow. Volley goes through the generator,
// so real bolts come out and are read back with Bolts(). Announced only raises the record and
// hands it back with the listeners' changes, so it shows what a pact rewrites without making a
// bolt. Both use 7.5 for speed and strength, and the expected figures build on that. The albedo
// and triggers counters run on through a test, so cases that need them from zero set them back
// first.
class BoltPacts : public BoltBench {
protected:
    using Optionals = std::vector<std::optional<glm::vec3>>;

    // A volley of the player's, as the pacts make it.
    void Volley(int count, Optionals positions = {}, Optionals directions = {},
                std::vector<BoltSource> sources = {BoltSource::PLAYER}, Piece* sourcePiece = nullptr) {
        generator->CreateBolt(count, positions, directions, sources, 7.5f, 7.5f, sourcePiece);
    }
    // A BoltCreated record raised by hand, as its listeners leave it.
    static BoltCreatedArgs Announced(int count, Optionals positions, Optionals directions, Piece* sourcePiece = nullptr) {
        BoltCreatedArgs args;
        args.Count = count;
        args.Sources = {BoltSource::PLAYER};
        args.Positions = std::move(positions);
        args.Directions = std::move(directions);
        args.Speed = 7.5f;
        args.Strength = 7.5f;
        args.SourcePiece = sourcePiece;
        // Listeners take the record by reference, so the strength and directions they write are in
        // args when it is returned. The copies moved in above keep the caller's own lists
        // untouched.
        EventManager::BoltCreated.Raise(args);
        return args;
    }
};

TEST_F(BoltPacts, ShrapnelThrowsAVolleyOffTheWallForEveryWallHitOfAPlayersPieceDuringTheShot) {
    Add("ShrapnelPact", 2);  // 5 bolts
    Piece* mine = PlayerPiece({0.3f, 0.0f, 0.0f}, false);
    Piece* theirs = MakePiece({-0.3f, 0.0f, 0.0f});
    // Without its height the normal is (-0.8, 0, 0), which has to be scaled back to length 1. Left
    // at 0.8, the bolts would fly at 6 instead of the 7.5 checked below.
    const glm::vec3 normal(-0.8f, 0.6f, 0.0f);  // its height is dropped
    struct Case {
        const char* name;
        Piece* piece;
        bool turnActive;
        int hits;
    };
    for (const Case& c : {Case{"three hits of the player's piece", mine, true, 3}, Case{"an enemy piece", theirs, true, 1},
                          Case{"outside the shot", mine, false, 1}}) {
        SCOPED_TRACE(c.name);
        ClearBolts();
        triggers = 0;
        game->TurnActive = c.turnActive;
        for (int i = 0; i < c.hits; ++i) {
            WallHitArgs args;
            args.Piece = c.piece;
            args.Normal = normal;
            EventManager::WallHit.Raise(args);
        }
        // The second case changes only the piece and the third only the turn flag, so each
        // condition is shown to stop the volley by itself.
        const bool fires = c.piece == mine && c.turnActive;
        const std::vector<BoltSeen> made = Bolts();
        // Five bolts for each hit make 15 for the three hits, while triggers counts hits and so
        // reaches 3.
        ASSERT_EQ(made.size(), fires ? 5u * std::size_t(c.hits) : 0u);
        EXPECT_EQ(triggers, fires ? c.hits : 0);
        for (const BoltSeen& bolt : made) {
            EXPECT_NEAR(Length(bolt.position - glm::vec3(0.3f, 0.0f, 0.0f)), 0.0f, 1e-4f) << "from the piece";
            EXPECT_LE(AngleBetween(bolt.velocity, {-1.0f, 0.0f, 0.0f}), 35.0f + 1e-3f) << "fanned about the normal";
            EXPECT_NEAR(Length(bolt.velocity), 7.5f, 1e-3f) << "a unit direction";
            EXPECT_EQ(bolt.velocity.y, 0.0f);
        }
    }
}

TEST_F(BoltPacts, RapidFireMakesItsExtraBoltsFirstFromTheVolleysSpotsAndNeverDoublesItsOwn) {
    Add("RapidFirePact", 2);
    int announced = 0;
    // Counts every announcement of a volley. The pact's extra bolts are a volley of their own,
    // raised from inside the first one, so they show up here as a second call.
    EventManager::BoltCreated.Subscribe(engine::ListenerKey(&announced), [&](BoltCreatedArgs&) { ++announced; });
    using S = BoltSource;
    struct Case {
        const char* name;
        std::vector<S> sources;
        std::vector<S> extra;  // empty: none
    };
    // The player's tag is replaced by RAPID_FIRE in the extra bolts, but a chain's tag is kept
    // behind it. The third case starts with RAPID_FIRE already in the sources, which is what stops
    // the pact from answering its own volley without end.
    for (const Case& c : {Case{"a player's volley", {S::PLAYER}, {S::RAPID_FIRE}},
                          Case{"a chain's volley", {S::CHAIN_REACTION}, {S::RAPID_FIRE, S::CHAIN_REACTION}},
                          Case{"extra bolts", {S::RAPID_FIRE}, {}}}) {
        SCOPED_TRACE(c.name);
        ClearBolts();
        announced = triggers = 0;
        const glm::vec3 from(0.2f, 0.0f, 0.4f), along(0.0f, 0.0f, -1.0f);
        // Speed 5 and strength 3 differ from the usual 7.5, so extra bolts that fell back on
        // another value would be caught.
        generator->CreateBolt(1, {from}, {along}, c.sources, 5.0f, 3.0f, nullptr);
        const std::vector<BoltSeen> made = Bolts();
        const std::size_t extras = c.extra.empty() ? 0 : 2;
        ASSERT_EQ(made.size(), 1 + extras);
        EXPECT_EQ(announced, c.extra.empty() ? 1 : 2) << "one nested volley, and no deeper";
        EXPECT_EQ(triggers, c.extra.empty() ? 0 : 1);
        for (std::size_t i = 0; i < extras; ++i) {
            EXPECT_EQ(made[i].sources, c.extra);
            EXPECT_NEAR(Length(made[i].velocity), 5.0f, 1e-3f) << "the volley's speed";
            EXPECT_EQ(made[i].strength, 3.0f) << "and strength";
        }
        // The volley names one spot. Extra bolt 0 takes entry 0, and extra bolt 1 finds no entry 1
        // and is placed elsewhere.
        if (extras) {
            EXPECT_NEAR(Length(made[0].position - from), 0.0f, 1e-4f) << "the volley's first spot";
            EXPECT_GT(Length(made[1].position - from), 0.0f) << "past the volley's spots: a free one";
        }
        EXPECT_EQ(made.back().sources, c.sources) << "the volley's own bolt comes last";
        EXPECT_NEAR(Length(made.back().velocity - 5.0f * along), 0.0f, 1e-3f);
    }
    EventManager::BoltCreated.Unsubscribe(engine::ListenerKey(&announced));
}

TEST_F(BoltPacts, RapidFiresExtraBoltsReachThePactsThatCountBolts) {
    Add("RapidFirePact", 2);
    Add("PacifistPact", 1);
    // One bolt alone would not reach Pacifist's third. The payment of 1 proves that the nested
    // volley was counted as well.
    Volley(1, {glm::vec3(0.2f, 0.0f, 0.4f)});
    EXPECT_EQ(albedo, 1.0f) << "two extra bolts and the volley's own make three";
    for (const BoltSeen& bolt : Bolts()) EXPECT_EQ(bolt.strength, 0.0f);
}

TEST_F(BoltPacts, RicochetKeepsABoltWhoseFirstHitIsAWallForItsAllowedHits) {
    struct Case {
        const char* name;
        int level;
        std::string hits;  // w: a wall, p: a piece
        std::string kept;  // k: kept, d: destroyed as usual
    };
    // The level is the number of hits a bolt survives once its first was a wall. At level 4, piece
    // hits use up that allowance just as walls do, so the fifth hit destroys it. A piece as the
    // first hit gives no allowance at all.
    for (const Case& c : {Case{"level 1", 1, "ww", "kd"}, Case{"level 1, then a piece", 1, "wp", "kd"},
                          Case{"level 4", 4, "wpwpw", "kkkkd"}, Case{"a piece first", 4, "p", "d"}}) {
        SCOPED_TRACE(c.name);
        manager->DestroyAllPacts();
        ClearBolts();
        Add("RicochetPact", c.level);
        Bolt* bolt = StillBolt({0.0f, 0.0f, 0.0f});
        Piece* piece = MakePiece({0.5f, 0.0f, 0.5f});
        std::string kept;
        // A null piece stands for a wall hit. Joining one letter per hit compares the whole
        // sequence at once, so a failure shows at which hit it went wrong.
        for (char hit : c.hits) kept += Hit(bolt, hit == 'p' ? piece : nullptr).DestroyOnHit ? 'd' : 'k';
        EXPECT_EQ(kept, c.kept);
    }

    // A new registration forgets the bolts it kept.
    manager->DestroyAllPacts();
    Pact* ricochet = Add("RicochetPact", 1);
    Bolt* bolt = StillBolt({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Hit(bolt, nullptr).DestroyOnHit);
    // The same pact object is registered again with the same bolt. Level 1 allows one kept hit and
    // the bolt has used it, so a count that survived would destroy the bolt on the next wall.
    ricochet->UnregisterPact();
    ricochet->RegisterPact(player);
    EXPECT_FALSE(Hit(bolt, nullptr).DestroyOnHit) << "counted as its first wall again";
}

TEST_F(BoltPacts, PacifistStopsEveryBoltsPushAndPaysForEveryThirdBoltOfARound) {
    Add("PacifistPact", 2);
    std::vector<float> albedoAfter;
    for (int volley = 0; volley < 3; ++volley) {
        // No spots are passed, so the pact has to count by the record's Count. The running total
        // goes 2, 4, 6: the second volley passes three and the third reaches six, each paying 2.
        EXPECT_EQ(Announced(2, {}, {}).Strength, 0.0f);
        albedoAfter.push_back(albedo);
    }
    EXPECT_EQ(albedoAfter, (std::vector<float>{0.0f, 2.0f, 4.0f})) << "on the third and the sixth bolt";
    // The first volley paid nothing and still counts here, because the pact triggers for each
    // volley whose push it stops.
    EXPECT_EQ(triggers, 3);

    // These two bolts bring the total to eight. Without the new round, the next two would pass
    // nine and pay. With it they are the first and second, and the single bolt after them is the
    // third.
    Announced(2, {}, {});
    RaiseRoundStarted();
    Announced(2, {}, {});
    EXPECT_EQ(albedo, 4.0f) << "the count starts again with the round";
    Announced(1, {}, {});
    EXPECT_EQ(albedo, 6.0f);
}

TEST_F(BoltPacts, PacifistsStrengthStaysZeroWithSpatialOmniscienceInEitherOrder) {
    for (bool pacifistFirst : {true, false}) {
        SCOPED_TRACE(pacifistFirst ? "Pacifist first" : "Spatial Omniscience first");
        manager->DestroyAllPacts();
        Add(pacifistFirst ? "PacifistPact" : "SpatialOmnisciencePact");
        // Spatial Omniscience alone lifts 7.5 to 9. If it did so by adding 1.5, a strength already
        // set to zero would come out as 1.5 when Pacifist is first.
        Add(pacifistFirst ? "SpatialOmnisciencePact" : "PacifistPact");
        EXPECT_EQ(Announced(1, {}, {}).Strength, 0.0f);
    }
}

TEST_F(BoltPacts, PurifyingFlamePaysForAPieceABoltLastMoved) {
    Add("PurifyingFlamePact", 4);
    struct Case {
        const char* name;
        bool players;
        PieceContactMethod last;
        float albedo;
    };
    for (const Case& c : {Case{"an enemy piece, a bolt", false, PieceContactMethod::BOLT, 6.0f},
                          Case{"the player's piece, a bolt", true, PieceContactMethod::BOLT, 6.0f},
                          Case{"a burst", false, PieceContactMethod::BURST, 0.0f},
                          Case{"nothing", false, PieceContactMethod::NONE, 0.0f}}) {
        SCOPED_TRACE(c.name);
        albedo = 0.0f;
        triggers = 0;
        Piece* piece = c.players ? PlayerPiece({0.3f, 0.0f, 0.0f}, false) : MakePiece({0.3f, 0.0f, 0.0f});
        // The pact reads the last contact from the turn data, so the test writes it directly and
        // raises the record without a real hit or elimination.
        piece->TurnData->LastContactMethod = c.last;
        PostEliminatedArgs args;
        args.Piece = piece;
        EventManager::PostEliminated.Raise(args);
        EXPECT_EQ(albedo, c.albedo);
        EXPECT_EQ(triggers, c.albedo > 0.0f ? 1 : 0);
    }
}

TEST_F(BoltPacts, SpatialOmniscienceStrengthensEveryBoltAndAimsTheSetSpotsAtAnEnemyPiece) {
    Add("SpatialOmnisciencePact");
    const glm::vec3 d(0.0f, 0.0f, 1.0f);
    const glm::vec3 p0(0.1f, 0.0f, 0.0f), p2(-0.2f, 0.0f, 0.3f), p3(0.4f, 0.0f, 0.4f);

    BoltCreatedArgs alone = Announced(3, {p0, std::nullopt, p2}, {d, d, std::nullopt});
    EXPECT_FLOAT_EQ(alone.Strength, 9.0f);
    EXPECT_EQ(alone.Directions, (Optionals{d, d, std::nullopt})) << "no enemy piece: the aim stays";

    const glm::vec3 target(0.5f, 0.0f, -0.5f);
    Piece* enemyPiece = MakePiece(target);
    PlayerPiece({-0.6f, 0.0f, -0.6f});  // not a target
    // Entry 0 has a spot and an aim, entry 1 an aim but no spot, entry 2 a spot but no aim, and
    // entry 3 a spot with no direction entry. Only entries 0 and 2 are aimed at the enemy piece.
    BoltCreatedArgs aimed = Announced(4, {p0, std::nullopt, p2, p3}, {d, d, std::nullopt});
    ASSERT_EQ(aimed.Directions.size(), 3u) << "an entry past the directions' end is left alone";
    EXPECT_EQ(aimed.Directions[0], std::optional(target - p0)) << "the raw difference";
    EXPECT_EQ(aimed.Directions[1], std::nullopt) << "no set spot: a random direction later";
    EXPECT_EQ(aimed.Directions[2], std::optional(target - p2));
    // One for each volley announced so far, including the first, which had nothing to aim at.
    EXPECT_EQ(triggers, 2);

    // A chain's bolts start in their source piece: never aimed at it, and never at nothing.
    BoltCreatedArgs fromSource = Announced(1, {target}, {d}, enemyPiece);
    EXPECT_EQ(fromSource.Directions[0], std::optional(d));
    Piece* other = MakePiece({-0.5f, 0.0f, 0.5f});
    BoltCreatedArgs past = Announced(1, {target}, {d}, enemyPiece);
    EXPECT_EQ(past.Directions[0], std::optional(other->transform().Position() - target));
    // The source piece is left out, so the other piece is the only target and lies exactly on the
    // spot. The difference would be a zero vector, which gives no direction to fly in.
    BoltCreatedArgs onTarget = Announced(1, {other->transform().Position()}, {d}, enemyPiece);
    EXPECT_EQ(onTarget.Directions[0], std::optional(d)) << "a target on the very spot leaves the aim";
}
