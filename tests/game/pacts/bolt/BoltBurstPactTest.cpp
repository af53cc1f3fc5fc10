// The bolt and burst pacts' own cases: what sets each off, where its bolts and bursts go, and what it pays for them.
#include <functional>
#include <string>
#include <vector>

#include "game/core/GameResources.h"
#include "game/pacts/bolt/PactBolts.h"
#include "tests/game/pacts/bolt/BoltBench.h"

// Drives each pact by raising by hand, or playing out in frames, the events it answers to, and
// checks what comes of it: the bolts held by the generator, the bursts recorded by the bench, the
// money paid and the trigger count. A test adds its pact, sets out pieces, causes the event and
// reads the result. Bolts are read before they have flown, so they still show where and how they
// were made, while bursts are looked for once frames have run. Tests with a table of cases share
// one board between rows, so each row first resets what it goes on to read.
class BoltBurstPacts : public BoltBench {
protected:
    // A fired-shot clock in motion: the shot active and the board moving.
    void ShotMoves(Piece* piece) {
        // Firing tells the pact which piece to follow, but its clock runs only while both flags
        // below are set, so a test can pause it by clearing either one.
        Fired(piece);
        game->TurnActive = true;
        motionBoard->moving = true;
    }
    // Frames run until the pact's first trigger (or the limit).
    int FramesToTrigger(int limit = 200) {
        // Measured against the count on entry, not against zero, so calls can follow one another
        // without a reset. A result equal to the limit means that no trigger came before the last
        // frame.
        const int before = triggers;
        int frames = 0;
        while (triggers == before && frames < limit) {
            driver_->RunFrames(1);
            ++frames;
        }
        return frames;
    }
    // The default normal points back along -x, as it would from a wall on the positive x side.
    void WallHitBy(Piece* piece, glm::vec3 normal = {-1.0f, 0.0f, 0.0f}) {
        WallHitArgs args;
        args.Piece = piece;
        args.Normal = normal;
        EventManager::WallHit.Raise(args);
    }
};

TEST_F(BoltBurstPacts, AftershockMayBurstWhereABoltStruckAPieceButNeverAtAWall) {
    Add("AftershockPact", 2);  // 35 %
    Piece* piece = MakePiece({0.5f, 0.0f, 0.0f});
    Bolt* bolt = StillBolt({0.2f, 0.0f, 0.0f});
    struct Case {
        const char* name;
        bool piece;
        float roll;  // below 0: no roll is made
        bool burst;
    };
    // The rolls lie just either side of the 35 % chance: 0.34 is below 0.35 and passes, 0.36 is
    // above it and fails.
    for (const Case& c : {Case{"a piece, the roll passes", true, 0.34f, true}, Case{"a piece, the roll fails", true, 0.36f, false},
                          Case{"a wall", false, -1.0f, false}}) {
        SCOPED_TRACE(c.name);
        bursts.clear();
        triggers = 0;
        if (c.roll >= 0.0f) random->PushValue(c.roll);
        Hit(bolt, c.piece ? piece : nullptr);
        driver_->RunFrames(2);
        // The queued roll must have been used up, which shows that the pact really rolled; a
        // leftover would also be taken by the next case.
        EXPECT_EQ(random->Queued(), 0u);
        ASSERT_EQ(bursts.size(), c.burst ? 1u : 0u);
        EXPECT_EQ(triggers, c.burst ? 1 : 0);
        if (!c.burst) continue;
        // Bolt and piece stand 0.3 apart, so this tells a burst at the bolt from one at the piece
        // it struck.
        EXPECT_NEAR(Length(bursts[0].position - glm::vec3(0.2f, 0.0f, 0.0f)), 0.0f, 1e-4f) << "at the bolt";
        EXPECT_TRUE(bursts[0].players);
    }
}

TEST_F(BoltBurstPacts, BlastMiningPaysForThePlayersBurstsOnly) {
    Add("BlastMiningPact", 3);
    struct Case {
        const char* name;
        Owner* owner;
        float albedo;
    };
    // Ownership alone decides: a burst with no owner pays as little as the enemy's.
    for (const Case& c : {Case{"the player's", player, 4.0f}, Case{"the enemy's", enemy, 0.0f}, Case{"nobody's", nullptr, 0.0f}}) {
        SCOPED_TRACE(c.name);
        albedo = 0.0f;
        BurstArgs args;
        args.Owner = c.owner;
        EventManager::Burst.Raise(args);
        EXPECT_EQ(albedo, c.albedo);
    }
    // A pact's burst is the player's.
    albedo = 0.0f;
    // This one is made through the pacts' own helper instead of a record raised by hand, so it
    // needs a frame to go off before it can pay.
    PactBolts::Burst({0.3f, 0.0f, 0.3f});
    driver_->RunFrames(1);
    EXPECT_EQ(albedo, 4.0f);
    // The count is not reset between the cases: one trigger is from the player's raised record and
    // one from the pact's burst, with none from the other two.
    EXPECT_EQ(triggers, 2);
}

TEST_F(BoltBurstPacts, ChainReactionSendsBoltsOnFromTheStruckPieceOnceAndKeepsTheDoublersMark) {
    Add("ChainReactionPact", 3);  // 3 bolts
    Piece* struck = MakePiece({0.5f, 0.0f, 0.0f});
    using S = BoltSource;
    struct Case {
        const char* name;
        std::vector<S> hitting;
        bool piece;
        std::vector<S> chain;  // empty: no chain
    };
    // A bolt that already carries the CHAIN_REACTION mark starts no further chain, wherever the
    // mark stands in its list. That ends the chain after one link; without it each new bolt could
    // set off three more. The RAPID_FIRE mark is handed on, placed before the new one.
    for (const Case& c : {Case{"a player's bolt", {S::PLAYER}, true, {S::CHAIN_REACTION}},
                          Case{"a doubled bolt", {S::RAPID_FIRE}, true, {S::RAPID_FIRE, S::CHAIN_REACTION}},
                          Case{"a chain's bolt", {S::CHAIN_REACTION}, true, {}},
                          Case{"a doubled chain bolt", {S::RAPID_FIRE, S::CHAIN_REACTION}, true, {}},
                          Case{"a wall", {S::PLAYER}, false, {}}}) {
        SCOPED_TRACE(c.name);
        ClearBolts();
        triggers = 0;
        // The hitting bolt is made at x = -0.5 and the struck piece stands at 0.5, so the position
        // check below can tell which of the two the chain starts from.
        Hit(StillBolt({-0.5f, 0.0f, 0.0f}, c.hitting), c.piece ? struck : nullptr);
        std::vector<BoltSeen> made = Bolts();
        // Safe to drop the first entry because the board was cleared, bolts are listed in the
        // order they were made, and no frame has run since the hit that could have removed this
        // one.
        made.erase(made.begin());  // the hitting bolt
        ASSERT_EQ(made.size(), c.chain.empty() ? 0u : 3u);
        EXPECT_EQ(triggers, c.chain.empty() ? 0 : 1);
        for (const BoltSeen& bolt : made) {
            EXPECT_NEAR(Length(bolt.position - glm::vec3(0.5f, 0.0f, 0.0f)), 0.0f, 1e-4f) << "from the struck piece";
            // The shared direction is not fixed by the test, so each bolt is compared with the
            // first one and then checked for speed and for staying level.
            EXPECT_NEAR(Length(bolt.velocity - made[0].velocity), 0.0f, 1e-4f) << "all one way";
            EXPECT_NEAR(Length(bolt.velocity), 7.5f, 1e-3f);
            EXPECT_EQ(bolt.velocity.y, 0.0f);
            EXPECT_EQ(bolt.strength, 7.5f);
            // Vectors compare in order, so the marks must match in sequence as well as in content.
            EXPECT_EQ(bolt.sources, c.chain);
        }
    }
}

TEST_F(BoltBurstPacts, CleanupCrewAndStElmosFireSweepBoltsInFromTheRimTowardsTheCentre) {
    Piece* opus = PlayerPiece({0.0f, 0.0f, 0.3f});
    Piece* enemyPiece = MakePiece({0.3f, 0.0f, 0.0f});
    auto flare = [&](Piece* piece) {
        FlareArgs args;
        args.Piece = piece;
        EventManager::PieceFlared.Raise(args);
    };
    struct Case {
        const char* name;
        const char* pact;
        int level;
        std::function<void()> cause;
        std::size_t bolts;
    };
    // A rest makes a ring only if a shot of the player's came before it, and it uses that shot up:
    // two shots followed by two rests still give 14 bolts at level 4, not 28. A flare needs no
    // shot and counts for either side's pieces.
    const Case cases[] = {
        {"a shot comes to rest", "CleanupCrewPact", 1, [&] { Fired(opus); BoardRests(); }, 10},
        {"two shots before one rest make one ring", "CleanupCrewPact", 4, [&] { Fired(opus); Fired(opus); BoardRests(); BoardRests(); }, 14},
        {"a rest without a shot", "CleanupCrewPact", 1, [&] { BoardRests(); }, 0},
        {"the enemy's shot", "CleanupCrewPact", 1, [&] { Fired(enemyPiece); BoardRests(); }, 0},
        {"a flare of the player's piece", "StElmosFirePact", 1, [&] { flare(opus); }, 2},
        {"a flare of an enemy piece", "StElmosFirePact", 4, [&] { flare(enemyPiece); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last row's pact must go before the next is added, or both would answer the same
        // event and their bolts would be counted together.
        manager->DestroyAllPacts();
        ClearBolts();
        triggers = 0;
        Add(c.pact, c.level);
        c.cause();
        // Read straight after the cause with no frame between, since the bolts leave the rim as
        // soon as they fly.
        const std::vector<BoltSeen> made = Bolts();
        ASSERT_EQ(made.size(), c.bolts);
        // One trigger stands for the whole ring, however many bolts it holds, and an empty ring
        // gives none.
        EXPECT_EQ(triggers, c.bolts ? 1 : 0);
        for (const BoltSeen& bolt : made) {
            EXPECT_NEAR(Length(bolt.position), BoardRadius - RimInset, 1e-4f);
            EXPECT_EQ(bolt.position.y, 0.0f);
            // The negated position points from the bolt to the centre, so this is how far its aim
            // strays from dead centre: up to 15 degrees either way, with a sliver for rounding.
            EXPECT_LE(AngleBetween(bolt.velocity, -bolt.position), 15.0f + 1e-3f) << "roughly at the centre";
            EXPECT_NEAR(Length(bolt.velocity), 7.5f, 1e-3f);
            EXPECT_EQ(bolt.strength, 7.5f);
            EXPECT_EQ(bolt.sources, std::vector<BoltSource>{BoltSource::PLAYER});
        }
    }
}

TEST_F(BoltBurstPacts, ClovenHoovesBurstsBesideAPlayersPieceThatHasJustTurnedViscous) {
    Add("ClovenHoovesPact");
    Piece* mine = PlayerPiece({0.3f, 0.0f, 0.0f}, false);
    Piece* theirs = MakePiece({-0.3f, 0.0f, 0.0f});
    struct Case {
        const char* name;
        Piece* piece;
        PieceStatus status;
        int charges, previous;
        bool burst;
    };
    // Only a gain from zero counts: Charges is the change and PreviousCharges what the piece had
    // before, so 1 on 0 bursts while 1 on 1 does not.
    for (const Case& c : {Case{"turns viscous", mine, PieceStatus::VISCOUS, 1, 0, true},
                          Case{"was viscous already", mine, PieceStatus::VISCOUS, 1, 1, false},
                          Case{"loses a charge", mine, PieceStatus::VISCOUS, -1, 1, false},
                          Case{"freezes", mine, PieceStatus::FROZEN, 1, 0, false},
                          Case{"an enemy piece turns viscous", theirs, PieceStatus::VISCOUS, 1, 0, false}}) {
        SCOPED_TRACE(c.name);
        bursts.clear();
        triggers = 0;
        PieceStatusChangedArgs args;
        args.Piece = c.piece;
        args.Status = c.status;
        args.Charges = c.charges;
        args.PreviousCharges = c.previous;
        EventManager::PieceStatusChanged.Raise(args);
        driver_->RunFrames(1);
        ASSERT_EQ(bursts.size(), c.burst ? 1u : 0u);
        EXPECT_EQ(triggers, c.burst ? 1 : 0);
        if (c.burst) {
            // The side on which it bursts is left open; only the distance is checked, one piece
            // radius from the piece's centre.
            EXPECT_NEAR(Length(bursts[0].position - glm::vec3(0.3f, 0.0f, 0.0f)), PieceRadius, 1e-4f);
        }
    }
}

TEST_F(BoltBurstPacts, DeathRattleBurstsAroundTheKeptPieceAtEveryRestButNeverPushesIt) {
    Add("DeathRattlePact");
    Piece* opus = PlayerPiece({0.0f, 0.0f, 0.0f});
    // It stands 0.8 from the first piece, beyond the burst's reach, while the next one at 0.2 is
    // well within it. Its place also tells later whose burst is seen.
    Piece* second = PlayerPiece({0.0f, 0.0f, -0.8f}, false);
    Piece* near = MakePiece({0.2f, 0.0f, 0.0f});
    BoardRests();
    driver_->RunFrames(1);
    EXPECT_TRUE(bursts.empty()) << "before any shot";

    Fired(opus);
    Fired(second);  // the first piece is kept while it lives
    for (int rest = 0; rest < 2; ++rest) {  // also the rests of later turns
        // Each rest gets a frame of its own so that its burst goes off, and the two can be counted
        // apart.
        BoardRests();
        driver_->RunFrames(1);
    }
    ASSERT_EQ(bursts.size(), 2u);
    for (const BurstSeen& burst : bursts) {
        EXPECT_NEAR(Length(burst.position), 0.0f, 1e-4f) << "at the Opus";
        // The list must be exactly this one piece both times, so the kept piece is left out even
        // though it stands at the very centre of the burst.
        EXPECT_EQ(burst.pushed, std::vector<Piece*>{near}) << "the Opus is not pushed, and the far piece is out of reach";
    }
    EXPECT_EQ(triggers, 2);

    // The frame after this lets the removal take effect, so that the next rest finds the kept
    // piece gone.
    scene().Destroy(opus->gameObject());
    driver_->RunFrames(1);
    BoardRests();
    driver_->RunFrames(1);
    EXPECT_EQ(bursts.size(), 2u) << "its piece is gone";
    // This piece's earlier shot was ignored because another was kept then. With that one gone the
    // same call now makes it the kept piece, and the burst moves to z = -0.8.
    Fired(second);
    BoardRests();
    driver_->RunFrames(1);
    ASSERT_EQ(bursts.size(), 3u) << "the next shot's piece is kept";
    EXPECT_NEAR(Length(bursts[2].position - glm::vec3(0.0f, 0.0f, -0.8f)), 0.0f, 1e-4f);
}

TEST_F(BoltBurstPacts, EldritchBlastCountsTheOpusWallHitsOfShotsAcrossTurns) {
    Piece* opus = PlayerPiece({0.0f, 0.0f, 0.0f});
    Piece* mine = PlayerPiece({0.3f, 0.0f, 0.0f}, false);
    Piece* theirs = MakePiece({-0.3f, 0.0f, 0.0f});
    struct Case {
        int level;
        int hits;
        std::vector<int> burstAt;  // the hits that set off a burst
    };
    // Level 1 needs four hits a burst, so nine hits give bursts at the 4th and 8th and leave one
    // over; level 4 bursts on every hit.
    for (const Case& c : {Case{1, 9, {4, 8}}, Case{4, 3, {1, 2, 3}}}) {
        SCOPED_TRACE(c.level);
        manager->DestroyAllPacts();
        Add("EldritchBlastPact", c.level);
        std::vector<int> burstAt;
        for (int hit = 1; hit <= c.hits; ++hit) {
            // The bursts come late, so a rise in the number pending shows at once that this hit
            // set one off. No frame runs inside the loop, so none can go off and lower it.
            const int pending = generator->ImpendingBursts;
            game->TurnActive = true;
            WallHitBy(opus);
            WallHitBy(mine);     // not the Opus
            WallHitBy(theirs);   // not the player's
            // The shot ends after every round, so the Opus's counted hits each fall in a different
            // one; a count that started again with each shot would never reach four.
            game->TurnActive = false;
            WallHitBy(opus);     // outside a shot
            if (generator->ImpendingBursts > pending) burstAt.push_back(hit);
        }
        EXPECT_EQ(burstAt, c.burstAt);
    }

    // Delayed, at a spot no board event may steer.
    driver_->RunSeconds(0.3f);
    bursts.clear();
    steerableSearches = 0;
    const double start = engine::Time::TimeSinceStart();
    game->TurnActive = true;
    WallHitBy(opus);
    driver_->RunSeconds(0.1f);
    EXPECT_TRUE(bursts.empty());
    driver_->RunSeconds(0.15f);
    ASSERT_EQ(bursts.size(), 1u);
    // The tolerance is a little over one 0.02 s frame, since a burst can go off only on a frame.
    EXPECT_NEAR(bursts[0].at - start, PactBolts::InvokedDelay, 0.021);
    EXPECT_TRUE(bursts[0].players);
    EXPECT_EQ(steerableSearches, 0);
}

TEST_F(BoltBurstPacts, EldritchBlastHitsCountedBeforeAnUpgradeAreNotLost) {
    Pact* pact = Add("EldritchBlastPact", 1);
    Piece* opus = PlayerPiece({0.0f, 0.0f, 0.0f});
    game->TurnActive = true;
    for (int i = 0; i < 3; ++i) WallHitBy(opus);
    pact->Upgrade();
    pact->Upgrade();  // two hits needed now, three counted
    // Makes four counted against a need of two. A test for an exact match would have passed the
    // mark by; the pact must act on any count that is high enough.
    WallHitBy(opus);
    // Four hits would cover the need twice over, yet one hit sets off at most one burst.
    EXPECT_EQ(triggers, 1);
}

TEST_F(BoltBurstPacts, ExtremeCalcinationPaysPerBurstForKnockedOutEnemyPiecesUntilThePlayersNextTurn) {
    Add("ExtremeCalcinationPact", 3);  // 3 Albedo per burst
    Piece* twice = MakePiece({0.3f, 0.0f, 0.0f});
    Piece* once = MakePiece({-0.3f, 0.0f, 0.0f});
    Piece* eaten = MakePiece({0.0f, 0.0f, 0.3f});
    Piece* mine = PlayerPiece({0.0f, 0.0f, -0.3f}, false);
    Piece* untouched = MakePiece({0.6f, 0.0f, 0.6f});
    auto pushed = [](std::vector<Piece*> pieces) {
        // Raised by hand with no burst behind it, so the bench's own listener finds its list empty
        // and leaves the record alone.
        PostBurstArgs args;
        for (Piece* p : pieces) args.Pieces.emplace_back(p);
        EventManager::PostBurst.Raise(args);
    };
    auto knockedOut = [&](Piece* piece, PieceEliminationMethod method) {
        // Cleared on every call, so the result is what this one knock-out paid and not a running
        // total.
        albedo = 0.0f;
        PostEliminatedArgs args;
        args.Piece = piece;
        args.Method = method;
        EventManager::PostEliminated.Raise(args);
        return albedo;
    };
    pushed({twice, once, eaten, mine});
    pushed({twice});
    TurnArgs enemyTurn = Turn(false);
    EventManager::TurnStarted.Raise(enemyTurn);  // the enemy's turn keeps the counts
    // Pushed by two bursts at 3 Albedo each, so 6; the piece pushed once pays 3.
    EXPECT_EQ(knockedOut(twice, PieceEliminationMethod::BASE_RULES), 6.0f);
    EXPECT_EQ(knockedOut(once, PieceEliminationMethod::VOID), 3.0f);
    // It was pushed like the others, so it is the way it went that costs the pay: the base rules
    // and the void count, the glutton's aura does not.
    EXPECT_EQ(knockedOut(eaten, PieceEliminationMethod::GLUTTON_AURA), 0.0f);
    EXPECT_EQ(knockedOut(mine, PieceEliminationMethod::BASE_RULES), 0.0f);
    EXPECT_EQ(knockedOut(untouched, PieceEliminationMethod::BASE_RULES), 0.0f);
    TurnArgs playerTurn = Turn(true);
    EventManager::TurnStarted.Raise(playerTurn);
    EXPECT_EQ(knockedOut(twice, PieceEliminationMethod::BASE_RULES), 0.0f) << "counted afresh from the player's turn";
    EXPECT_EQ(triggers, 0);
}

TEST_F(BoltBurstPacts, FirestormAndFlameslingerActEveryIntervalOfTheShotsMovementAndHoldTheirCountWhileItPauses) {
    struct Case {
        const char* pact;
        int level;
        float interval;  // seconds
    };
    // At 0.02 s a frame these are 70, 40, 25 and 15 frames.
    for (const Case& c : {Case{"FirestormPact", 1, 1.4f}, Case{"FirestormPact", 4, 0.8f}, Case{"FlameslingerPact", 1, 0.5f},
                          Case{"FlameslingerPact", 4, 0.3f}}) {
        SCOPED_TRACE(std::string(c.pact) + " level " + std::to_string(c.level));
        manager->DestroyAllPacts();
        board->EmptyBoard();
        driver_->RunFrames(1);
        Add(c.pact, c.level);
        Piece* opus = PlayerPiece({0.0f, 0.0f, 0.0f});
        game->TurnActive = false;
        motionBoard->moving = false;
        driver_->RunFrames(3);
        Fired(opus);
        EXPECT_EQ(FramesToTrigger(20), 20) << "not while the board rests";

        ShotMoves(opus);
        const int whole = FramesToTrigger();
        // Rounded rather than cut, since the division in floats may land just under the whole
        // number and lose a frame.
        const int steps = int(std::lround(c.interval / 0.02f));
        EXPECT_GE(whole, steps);
        // One frame of slack, because the summed frame times may fall a hair short of the interval
        // on the exact step.
        EXPECT_LE(whole, steps + 1);

        // Half the interval, a pause, and a new shot that starts the count again; then half, a pause, half.
        driver_->RunFrames(steps / 2);
        // This pause stops the board and the later one ends the shot, so each of the two
        // conditions is tried on its own.
        motionBoard->moving = false;
        driver_->RunFrames(10);
        ShotMoves(opus);
        driver_->RunFrames(steps / 2);
        game->TurnActive = false;
        driver_->RunFrames(10);
        game->TurnActive = true;
        // The frames before the pause and those after it must add up to one unbroken interval. An
        // odd count works too: of 15 frames, 7 run before the pause and the call counts the rest.
        EXPECT_EQ(steps / 2 + FramesToTrigger(), whole) << "the count held while the shot paused";
    }
}

TEST_F(BoltBurstPacts, FirestormBurstsLateAtASpotNoBoardEventSteers) {
    Add("FirestormPact", 4);
    Piece* opus = PlayerPiece({0.0f, 0.0f, 0.0f});
    ShotMoves(opus);
    FramesToTrigger();
    // The pact triggers when it orders the burst, not when the burst goes off, so at this point
    // one is pending and none has been seen.
    EXPECT_TRUE(bursts.empty());
    EXPECT_EQ(generator->ImpendingBursts, 1);
    driver_->RunSeconds(0.25f);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(bursts[0].players);
    EXPECT_LT(Length(bursts[0].position), BoardRadius);
    // The spot is drawn at random, yet without raising the event through which the board could
    // shift it.
    EXPECT_EQ(steerableSearches, 0);
}

TEST_F(BoltBurstPacts, FlameslingerFlingsItsVolleyFromTheMovingPiece) {
    Add("FlameslingerPact", 3);  // 5 bolts
    Piece* opus = PlayerPiece({0.4f, 0.0f, 0.2f});
    ShotMoves(opus);
    FramesToTrigger();
    // The helper stops on the frame of the volley, so the bolts are still where they were made;
    // one more frame at speed 7.5 would carry them 0.15 away.
    const std::vector<BoltSeen> made = Bolts();
    ASSERT_EQ(made.size(), 5u);
    for (const BoltSeen& bolt : made) {
        EXPECT_NEAR(Length(bolt.position - glm::vec3(0.4f, 0.0f, 0.2f)), 0.0f, 1e-4f);
        EXPECT_NEAR(Length(bolt.velocity), 7.5f, 1e-3f);
        EXPECT_EQ(bolt.sources, std::vector<BoltSource>{BoltSource::PLAYER});
    }
    EXPECT_EQ(steerableSearches, 0);
}

TEST_F(BoltBurstPacts, FirstStrikeLoosesThreeBoltsAndALateBurstOnEveryShotOfThePlayers) {
    Add("FirstStrikePact");
    Piece* opus = PlayerPiece({0.0f, 0.0f, 0.0f});
    Fired(MakePiece({0.5f, 0.0f, 0.0f}));
    // Longer than the burst's delay, so a late burst from the enemy's shot would have shown by
    // now.
    driver_->RunSeconds(0.3f);
    EXPECT_TRUE(Bolts().empty());
    EXPECT_TRUE(bursts.empty()) << "the enemy's shot";

    Fired(opus);
    const std::vector<BoltSeen> made = Bolts();
    ASSERT_EQ(made.size(), 3u);
    for (const BoltSeen& bolt : made) {
        EXPECT_LT(Length(bolt.position), BoardRadius);
        EXPECT_NEAR(Length(bolt.velocity), 7.5f, 1e-3f);
    }
    // Unlike Firestorm's, these searches do raise the event, one for each bolt and one for the
    // burst, so board events can shift the spots.
    EXPECT_EQ(steerableSearches, 4) << "the three bolts' spots and the burst's";
    EXPECT_TRUE(bursts.empty());
    driver_->RunSeconds(0.25f);
    EXPECT_EQ(bursts.size(), 1u);
    EXPECT_EQ(triggers, 0);
}

TEST_F(BoltBurstPacts, FirstStrikeWhereABoardEventLeavesNoFreeSpotMakesNothingUnderTheBoard) {
    Add("FirstStrikePact");
    Piece* opus = PlayerPiece({0.0f, 0.0f, 0.0f});
    // The bench already holds keys 1 and 2 on this address, so a third number keeps the listeners
    // apart. The huge offset leaves the search without a free spot.
    EventManager::PreRandomPositionGenerated.Subscribe(engine::ListenerKey(&bursts, 3),
                                                       [](PreRandomPositionGeneratedArgs& a) { a.CountOffset = 100; });
    Fired(opus);
    EXPECT_TRUE(Bolts().empty());
    // The burst is dropped when its spot is sought, so nothing is left waiting to go off later.
    EXPECT_EQ(generator->ImpendingBursts, 0);
    driver_->RunSeconds(0.3f);
    EXPECT_TRUE(bursts.empty());
    EXPECT_EQ(warnings.size(), 1u) << "the skipped burst is told of";
    EventManager::PreRandomPositionGenerated.Unsubscribe(engine::ListenerKey(&bursts, 3));
}

TEST_F(BoltBurstPacts, FlintAndSteelPaysForEveryOpusABurstPushed) {
    Add("FlintAndSteelPact", 2);
    Piece* opus = PlayerPiece({0.0f, 0.0f, 0.0f});
    Piece* enemyOpus = MakePiece({0.3f, 0.0f, 0.0f}, true);
    Piece* plain = MakePiece({-0.3f, 0.0f, 0.0f});
    PostBurstArgs args;
    args.Pieces = {opus, plain, enemyOpus};
    EventManager::PostBurst.Raise(args);
    // Two Opus at 8 each; the plain piece between them adds nothing, and the record names no
    // owner.
    EXPECT_EQ(albedo, 16.0f) << "any Opus, whoever's burst";
    PostBurstArgs without;
    without.Pieces = {plain};
    EventManager::PostBurst.Raise(without);
    EXPECT_EQ(albedo, 16.0f);
    EXPECT_EQ(triggers, 0);
}

TEST_F(BoltBurstPacts, HarvestingBoltPaysForEveryStruckPieceAndRollsForRubedoOnlyAtLevel4) {
    int rolls = 0;
    EventManager::PercentageChance.Subscribe(engine::ListenerKey(&rolls), [&](PercentageChanceArgs& a) {
        ++rolls;
        // Checks the chance as it is asked for, while the count shows that levels below 4 and
        // walls never ask.
        EXPECT_FLOAT_EQ(a.Chance, 0.03f);
    });
    Piece* theirs = MakePiece({0.5f, 0.0f, 0.0f});
    Piece* mine = PlayerPiece({-0.5f, 0.0f, 0.0f}, false);
    struct Case {
        const char* name;
        int level;
        Piece* piece;
        float roll;  // below 0: none expected
        float souls, rubedo;
    };
    // At level 4 the souls are paid whatever the roll; 0.02 lies under the 3 % chance and adds one
    // Rubedo, 0.5 does not.
    for (const Case& c : {Case{"an enemy piece", 1, theirs, -1.0f, 20.0f, 0.0f}, Case{"the player's piece", 2, mine, -1.0f, 25.0f, 0.0f},
                          Case{"a wall", 1, nullptr, -1.0f, 0.0f, 0.0f}, Case{"level 4, the roll passes", 4, theirs, 0.02f, 40.0f, 1.0f},
                          Case{"level 4, the roll fails", 4, theirs, 0.5f, 40.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        manager->DestroyAllPacts();
        Add("HarvestingBoltPact", c.level);
        souls = rubedo = 0.0f;
        rolls = triggers = 0;
        if (c.roll >= 0.0f) random->PushValue(c.roll);
        Hit(StillBolt({0.0f, 0.0f, 0.5f}), c.piece);
        EXPECT_EQ(souls, c.souls);
        EXPECT_EQ(rubedo, c.rubedo);
        EXPECT_EQ(rolls, c.roll >= 0.0f ? 1 : 0);
        // One trigger for each struck piece, even when both souls and Rubedo are paid.
        EXPECT_EQ(triggers, c.piece ? 1 : 0);
    }
}
