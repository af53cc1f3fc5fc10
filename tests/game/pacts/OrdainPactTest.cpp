// The summon, ordain and Opus pacts' own cases: the Opus's resistance, what gets ordained and when, what is paid, and
// on real bodies the Leviathan mirror and the growth of Rags To Riches.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "game/core/PieceParameters.h"
#include "tests/game/pacts/PactBench.h"

// Adds to PactBench the shots, ordained charges and board movement these pacts react to. Most
// tests raise the events themselves and read the bench's counters for Albedo, Rubedo and triggers;
// the growth and mirror tests let real bodies move through the frames.
class OrdainPacts : public PactBench {
protected:
    static constexpr const char* MirrorTemplate = "Prefabs/Leviathan/LeviathanPiece";

    void SetUp() override {
        PactBench::SetUp();
        // The Leviathan pact makes its mirror from this template, so it must be registered before
        // a shot is fired with that pact held. An ordinary bench piece stands in for the content.
        engine::Templates::Register(MirrorTemplate, [](engine::Transform* parent) { return BuildPiece(parent); });
    }
    void TearDown() override {
        // Removed before the base TearDown, since the registration is static and would otherwise
        // carry over into later tests.
        engine::Templates::Unregister(MirrorTemplate);
        PactBench::TearDown();
    }

    // MakePiece gives a piece that counts as the enemy's, so the owner is changed afterwards. It
    // is also kept from dying off the board, which lets tests place it freely.
    Piece* PlayerPiece(const glm::vec3& pos, bool opus = false) {
        Piece* piece = MakePiece(pos, opus);
        piece->Parameters->Owner = player;
        piece->Parameters->DiesOffBoard = false;
        return piece;
    }
    // Lays indices out in rows of nine, 0.15 apart, from the corner at -0.6, -0.6. Index 10 is
    // column 1 of row 1, so it lands at x -0.45 and z -0.45. The integer division by 9 is what
    // picks the row.
    static glm::vec3 Spot(int i) { return glm::vec3(-0.6f + 0.15f * float(i % 9), 0.0f, -0.6f + 0.15f * float(i / 9)); }

    // The piece's shot as the shooter announces it; the shooter marks it fired afterwards.
    static void Fire(Piece* piece, glm::vec3 direction = glm::vec3(0, 0, 1), float strength = 1.0f) {
        PieceFiredArgs args;
        args.Piece = piece;
        args.Direction = direction;
        args.FiringStrength = strength;
        EventManager::PieceFired.Raise(args);
        // Set after the event, so listeners still see false during a first shot and see true
        // during a second one. Setting it earlier would make each shot look like a repeat.
        piece->TurnData->FiredEver = true;
    }
    static void Ordain(Piece* piece, int charges = 1) {
        piece->Parameters->AddStatusInstance(PieceStatus::ORDAINED, charges);
    }
    // Returns a copy, so a comparison isn't affected by later changes to the piece.
    static std::vector<float> Multipliers(const Piece* piece) { return piece->Parameters->ResistanceMultipliers; }
    // Switches the board's motion and the active turn together, as the timed pacts need both.
    // GameStarted is turned on either way, so a still board counts as a pause within a run.
    void Moving(bool on) {
        motionBoard->moving = on;
        game->TurnActive = on;
        run->GameStarted = true;
    }
    // A frame is 0.02 s. Adding 0.5 before the cut rounds to the nearest frame, so 2.1 s gives 105
    // frames even if the division lands just below it.
    void RunSeconds(float seconds) { driver_->RunFrames(int(seconds / 0.02f + 0.5f)); }
};

TEST_F(OrdainPacts, InheritingMeekAndUnbrokenChantEaseTheFirstShotAtEveryLevel) {
    struct Case {
        std::string identifier;
        bool opusOnly;
        std::vector<float> multiplier;  // by level
    };
    const std::vector<Case> cases = {{"InheritingMeekPact", true, {0.9f, 0.85f, 0.8f, 0.6f}},
                                     {"UnbrokenChantPact", false, {0.8f, 0.7f, 0.6f, 0.5f}}};
    // Counts on across both pacts, so each of the eight combinations gets three spots of its own.
    // Pieces of earlier rows stay on the board.
    int row = 0;
    for (const Case& c : cases) {
        for (int level = 1; level <= 4; ++level, ++row) {
            SCOPED_TRACE(c.identifier + " level " + std::to_string(level));
            Pact* pact = Add(c.identifier, level);
            Piece* opus = PlayerPiece(Spot(row * 3), true);
            Piece* plain = PlayerPiece(Spot(row * 3 + 1));
            Piece* theirs = MakePiece(Spot(row * 3 + 2));
            Fire(theirs);
            Fire(plain);
            Fire(opus);
            Fire(opus);  // a second shot of the same piece changes nothing
            const float m = c.multiplier[std::size_t(level - 1)];
            // One entry after two shots: a second one would stack and give m * m as the
            // resistance.
            EXPECT_EQ(Multipliers(opus), std::vector<float>{m});
            EXPECT_FLOAT_EQ(opus->Parameters->Resistance, m);
            EXPECT_EQ(Multipliers(plain), c.opusOnly ? std::vector<float>{} : std::vector<float>{m});
            EXPECT_TRUE(Multipliers(theirs).empty()) << "never the enemy's pieces";

            // The next round's Opus: its own multiplier, the previous Opus keeps what it had.
            Piece* nextOpus = PlayerPiece(Spot(row * 3 + 2) + glm::vec3(0.07f, 0, 0), true);
            Fire(nextOpus);
            EXPECT_EQ(Multipliers(nextOpus), std::vector<float>{m});
            EXPECT_EQ(Multipliers(opus), std::vector<float>{m});
            manager->DestroyPact(pact);
            // The two pacts part ways when destroyed: Unbroken Chant removes its multipliers from
            // the pieces, while those of Inheriting Meek stay. New pieces are therefore made for
            // every level.
            if (!c.opusOnly) EXPECT_TRUE(Multipliers(nextOpus).empty()) << "Unbroken Chant takes its ease back";
            else EXPECT_EQ(Multipliers(nextOpus), std::vector<float>{m}) << "Inheriting Meek leaves it";
        }
    }
}

TEST_F(OrdainPacts, InheritingMeekOrdainsForTheLastShotAndTheFourthRestock) {
    Add("InheritingMeekPact");
    Piece* mine = PlayerPiece(Spot(0));
    Piece* theirs = MakePiece(Spot(1));
    Piece* already = MakePiece(Spot(2));
    // Gives the third piece a charge beforehand, so the last turn shows whether charges add up (1
    // + 1 = 2) or are merely set to 1.
    Ordain(already);
    TurnArgs notLast = Turn(true);
    EventManager::TurnStarted.Raise(notLast);
    EXPECT_EQ(triggers, 0);
    TurnArgs last = Turn(true);
    last.LastTurn = true;
    EventManager::TurnStarted.Raise(last);
    EXPECT_EQ(triggers, 1);
    // The ordaining falls on the enemy's pieces; the player's own gets no charge.
    EXPECT_EQ(mine->Parameters->Charges(PieceStatus::ORDAINED), 0);
    EXPECT_EQ(theirs->Parameters->Charges(PieceStatus::ORDAINED), 1);
    EXPECT_EQ(already->Parameters->Charges(PieceStatus::ORDAINED), 2) << "an ordained piece gains one more charge";

    struct Case {
        int turnNumber;
        SummonSource source;
        int ordained;
    };
    // The first case meets both conditions, turn 4 and a restock, and all 5 summoned pieces are
    // ordained. Each of the others fails one condition and leaves the count at 0.
    for (const Case& c : {Case{4, SummonSource::RESTOCK, 5}, Case{3, SummonSource::RESTOCK, 0},
                          Case{4, SummonSource::PLAYER, 0}}) {
        game->TurnNumber = c.turnNumber;
        SummonArgs summon;
        summon.Sources = {c.source};
        summon.Count = 5;
        EventManager::Summoned.Raise(summon);
        // The listener writes its answer into the arguments, so the same object is read after the
        // event.
        EXPECT_EQ(summon.OrdainCount, c.ordained) << "turn " << c.turnNumber;
    }
}

TEST_F(OrdainPacts, PureBodyEasesEveryOpusAndOpensEachRoundWithARubedo) {
    Add("PureBodyPact");
    Piece* opus = PlayerPiece(Spot(0), true);
    Piece* plain = PlayerPiece(Spot(1));
    Fire(plain);
    Fire(opus);
    Fire(opus);
    EXPECT_TRUE(Multipliers(plain).empty());
    // Fired twice but eased once, as with the two pacts above.
    EXPECT_EQ(Multipliers(opus), std::vector<float>{0.8f});

    struct Case {
        bool playerTurn;
        int turnCount;
        float rubedo;
    };
    // Pays on the first turn of the round, and on the player's turn alone. The other two cases
    // change one of these conditions each.
    for (const Case& c : {Case{true, 1, 1.0f}, Case{false, 1, 0.0f}, Case{true, 2, 0.0f}}) {
        rubedo = 0.0f;
        TurnArgs turn = Turn(c.playerTurn);
        turn.TurnCount = c.turnCount;
        EventManager::TurnStarted.Raise(turn);
        EXPECT_EQ(rubedo, c.rubedo) << (c.playerTurn ? "player" : "enemy") << " turn " << c.turnCount;
    }
    // The payment counts as a trigger, but easing the Opus's shot doesn't.
    EXPECT_EQ(triggers, 1);
}

TEST_F(OrdainPacts, RegicidePaysForOrdainedEliminationsAndAtLevelFourMayGiveARubedo) {
    struct Case {
        int level;
        bool ordained;
        float roll;  // queued for the level-4 chance
        float albedo, rubedo;
    };
    // Each level pays its number plus 1 in Albedo, so levels 1 to 4 give 2 to 5. At level 4 a roll
    // of 0.04 brings a Rubedo and 0.06 doesn't, which puts the chance between the two. The last
    // case shows that a piece without a charge pays nothing at any roll.
    const std::vector<Case> cases = {{1, true, 1.0f, 2, 0},   {2, true, 1.0f, 3, 0},     {3, true, 0.0f, 4, 0},
                                     {4, true, 0.04f, 5, 1},  {4, true, 0.06f, 5, 0},    {4, false, 0.0f, 0, 0}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " roll " + std::to_string(c.roll));
        Pact* pact = Add("RegicidePact", c.level);
        albedo = rubedo = 0.0f;
        Piece* piece = MakePiece(Spot(i++));
        if (c.ordained) Ordain(piece);
        // Counted before the push, so an equal count afterwards means two things: at level 4 the
        // queued roll was used up, and below it none was drawn.
        const std::size_t queued = random->Queued();
        if (c.level == 4 && c.ordained) random->PushValue(c.roll);
        PostEliminatedArgs args;
        args.Piece = piece;
        EventManager::PostEliminated.Raise(args);
        EXPECT_EQ(albedo, c.albedo);
        EXPECT_EQ(rubedo, c.rubedo);
        EXPECT_EQ(random->Queued(), queued) << "below level 4 nothing is rolled";
        manager->DestroyPact(pact);
    }
    EXPECT_EQ(triggers, 0);
}

TEST_F(OrdainPacts, StandingArmyPaysEverySecondOfTheShotForPairsOfOrdainedEnemyPieces) {
    struct Case {
        int level, ordained;
        float perSecond;
    };
    // Pieces pay by whole pairs. Five ordained make two pairs and the odd one is ignored: 12 a
    // second is 6 for each at level 4. Four make two pairs as well, at 2 each on level 2. A single
    // piece makes no pair.
    for (const Case& c : {Case{4, 5, 12.0f}, Case{4, 1, 0.0f}, Case{2, 4, 4.0f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.ordained) + " ordained");
        Pact* pact = Add("StandingArmyPact", c.level);
        std::vector<Piece*> pieces;
        for (int i = 0; i < 6; ++i) pieces.push_back(MakePiece(Spot(i)));
        for (int i = 0; i < c.ordained; ++i) Ordain(pieces[std::size_t(i)]);
        Ordain(PlayerPiece(Spot(10)));  // the player's own pieces do not count

        // The board already moves for two seconds without a shot by the player, so the payments
        // must wait for the shot and not just for motion.
        Moving(true);
        RunSeconds(2.0f);
        EXPECT_EQ(albedo, 0.0f) << "nothing before the player's shot";
        albedo = 0.0f;
        triggers = 0;
        Fire(PlayerPiece(Spot(11)));
        // The extra 0.1 s makes sure the second payment has come, while the third is still far
        // off.
        RunSeconds(2.1f);
        EXPECT_EQ(albedo, 2 * c.perSecond);
        EXPECT_EQ(triggers, 2) << "also when the payment is nothing";
        Moving(false);
        RunSeconds(2.0f);
        EXPECT_EQ(triggers, 2) << "the timer waits while the board is still";

        manager->DestroyPact(pact);
        // Takes this case's pieces off the board and lets a frame pass, so their charges can't be
        // counted in the next case.
        for (Piece* piece : pieces) scene().Destroy(piece->gameObject());
        driver_->RunFrames(1);
        albedo = 0.0f;
        triggers = 0;
    }
}

TEST_F(OrdainPacts, MidnightMassSummonsOnceAQuarterSecondForAlbedoGainsDuringARound) {
    Add("MidnightMassPact");
    // Twenty frames are 0.4 s, longer than the quarter-second wait, so a summon that was merely
    // delayed would have shown up.
    run->GameStarted = false;
    points->AddAlbedo(5.0f);
    driver_->RunFrames(20);
    EXPECT_TRUE(spy->summons.empty()) << "the refill between rounds is no gain";

    run->GameStarted = true;
    for (int i = 0; i < 3; ++i) points->AddAlbedo(1.0f);
    driver_->RunFrames(1);
    ASSERT_EQ(spy->summons.size(), 1u) << "three gains in one frame share one piece";
    EXPECT_EQ(spy->summons[0].count, 1);
    EXPECT_EQ(spy->summons[0].sources, std::vector<SummonSource>{SummonSource::PLAYER});

    driver_->RunFrames(5);  // 0.1 s after the summon
    points->AddAlbedo(1.0f);
    driver_->RunFrames(1);
    EXPECT_EQ(spy->summons.size(), 1u) << "it waits for the quarter second";
    // Sixteen frames, 0.32 s, have now passed since the first summon. The gain made during the
    // wait was held and not lost.
    driver_->RunFrames(10);
    EXPECT_EQ(spy->summons.size(), 2u);

    // Lets the wait run out first. Otherwise the missing summon after the loss could be put down
    // to the quarter second.
    driver_->RunFrames(20);
    points->AddAlbedo(-2.0f);
    driver_->RunFrames(20);
    EXPECT_EQ(spy->summons.size(), 2u) << "a loss summons nothing";
    EXPECT_EQ(triggers, 0);
}

TEST_F(OrdainPacts, SimurghSummonsSevenOrdainedPiecesEveryThreeSecondsAndEasesTheOpusUntilTheTurnEnds) {
    Add("SimurghPact");
    // Lets the recorded summons go through as well, so that real pieces reach the board and can be
    // counted below.
    spy->forward = true;
    Piece* opus = PlayerPiece(glm::vec3(0.0f, 0.0f, -1.1f), true);
    Fire(opus);
    // The shot first adds a neutral 1.0, the entry which the later summons lower.
    EXPECT_EQ(Multipliers(opus), std::vector<float>{1.0f});
    Moving(true);
    // Seven seconds hold the summons at 3 and 6 s; the next would come at 9.
    RunSeconds(7.0f);
    Moving(false);
    driver_->RunFrames(5);  // the summon finishes a frame later
    ASSERT_EQ(spy->summons.size(), 2u);
    EXPECT_EQ(spy->summons[0].count, 7);
    EXPECT_EQ(triggers, 2);
    int ordained = 0;
    for (const Piece* piece : board->GetPieces(enemy)) ordained += piece->Parameters->IsOrdained() ? 1 : 0;
    // Two summons of seven pieces, all of them ordained.
    EXPECT_EQ(ordained, 14);
    ASSERT_EQ(Multipliers(opus).size(), 1u);
    // Each summon takes 0.1 off the same entry, 1.0 to 0.9 to 0.8, and adds no new one. The steps
    // aren't exact in floating point, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(Multipliers(opus)[0], 0.8f);
    EXPECT_FLOAT_EQ(opus->Parameters->Resistance, 0.8f);

    TurnArgs enemyEnd = Turn(false);
    EventManager::TurnEnded.Raise(enemyEnd);
    EXPECT_EQ(Multipliers(opus).size(), 1u) << "only the player's turn end restores it";
    TurnArgs playerEnd = Turn(true);
    EventManager::TurnEnded.Raise(playerEnd);
    EXPECT_TRUE(Multipliers(opus).empty());
    EXPECT_FLOAT_EQ(opus->Parameters->Resistance, 1.0f);
}

TEST_F(OrdainPacts, SimurghEasesDownToHalfAndSummonsWithoutAnOpus) {
    Add("SimurghPact");
    Moving(true);
    RunSeconds(3.1f);
    EXPECT_EQ(spy->summons.size(), 1u) << "no Opus shot yet: the summon still comes";
    Piece* opus = PlayerPiece(Spot(0), true);
    Fire(opus);
    // About ten summons fall into 30 s. Five steps of 0.1 already reach 0.5, and without a floor
    // the rest would take the multiplier down to around 0.
    RunSeconds(30.0f);
    EXPECT_EQ(Multipliers(opus), std::vector<float>{0.5f});
}

TEST_F(OrdainPacts, RagsToRichesGrowsTheOpusOnOrdainedHitsUpToTwice) {
    Add("RagsToRichesPact", 4);
    Piece* opus = PlayerPiece(Spot(0), true);
    Piece* plain = MakePiece(Spot(1));
    Piece* ordained = MakePiece(Spot(2));
    Ordain(ordained);
    Fire(opus);
    auto hit = [&](Piece* reporter, Piece* other) {
        PieceHitArgs args;
        args.Piece = reporter;
        args.PieceHit = other;
        EventManager::PieceHit.Raise(args);
    };
    // The queue length shows whether a roll was drawn. Hitting a plain piece draws none, and
    // neither does the same contact reported by the ordained piece.
    const std::size_t queued = random->Queued();
    hit(opus, plain);
    hit(ordained, opus);
    EXPECT_EQ(random->Queued(), queued) << "only the Opus's own hit on an ordained piece rolls";
    struct Step {
        float roll;
        float scale;
    };
    opus->transform().SetLocalScale(glm::vec3(1.85f));
    // The steps build on each other from 1.85. A roll of 0.41 fails. At 0.39 the Opus grows by 0.1
    // to 1.95, and the next growth may still pass 2 and reach 2.05. From there a further success,
    // with 0.4 itself counting as one, brings it back to 2.0.
    for (const Step& s : {Step{0.41f, 1.85f}, Step{0.39f, 1.95f}, Step{0.0f, 2.05f}, Step{0.4f, 2.0f}}) {
        random->PushValue(s.roll);
        hit(opus, ordained);
        EXPECT_NEAR(opus->transform().LocalScale().x, s.scale, 1e-5f) << "roll " << s.roll;
        EXPECT_NEAR(opus->transform().LocalScale().y, s.scale, 1e-5f);
    }
    // One trigger for each successful roll: 0.39, 0.0 and 0.4. The last counts although the Opus
    // got no bigger.
    EXPECT_EQ(triggers, 3);
}

TEST_F(OrdainPacts, RagsToRichesGrowthWidensTheOpusInThePhysics) {
    // A piece slides past the still Opus with a gap of 0.12 between centres: it misses a plain Opus and strikes one
    // grown to twice its size.
    Add("RagsToRichesPact", 4);
    game->TurnActive = true;
    for (bool grown : {false, true}) {
        SCOPED_TRACE(grown ? "grown" : "plain");
        Piece* opus = PlayerPiece(glm::vec3(0.0f), true);
        Fire(opus);
        // The scale is set directly, so this test covers how the body follows the size and not the
        // pact's rolls.
        if (grown) opus->transform().SetLocalScale(glm::vec3(2.0f));
        Piece* passer = MakePiece(glm::vec3(-0.6f, 0.0f, 0.12f));
        int contacts = 0;
        // Counts the passer's own report of the contact, as both pieces may report it. The
        // listener refers to variables of this loop pass, so it is removed before they go out of
        // scope.
        EventManager::PieceHit.Subscribe(engine::ListenerKey(this, 9), [&](PieceHitArgs& a) {
            if (a.Piece.Get() == passer && a.PieceHit.Get() == opus) ++contacts;
        });
        // At 1.5 a second for 60 frames, 1.2 s, the passer has up to 1.8 to cover, less what it is
        // slowed by. It starts 0.6 before the Opus.
        passer->RB->SetVelocity(glm::vec3(1.5f, 0.0f, 0.0f));
        driver_->RunFrames(60);
        EventManager::PieceHit.Unsubscribe(engine::ListenerKey(this, 9));
        EXPECT_EQ(contacts > 0, grown);
        scene().Destroy(opus->gameObject());
        scene().Destroy(passer->gameObject());
        driver_->RunFrames(1);
    }
}

TEST_F(OrdainPacts, LeviathanMirrorsTheOpusOnTheTableAndBurstsWhereTheyMeet) {
    Add("LeviathanPact");
    game->TurnActive = true;
    const glm::vec3 at(0.3f, 0.0f, 0.0f);
    Piece* opus = PlayerPiece(at, true);
    std::vector<glm::vec3> bursts;
    EventManager::Burst.Subscribe(engine::ListenerKey(this, 8), [&](BurstArgs& a) {
        EXPECT_EQ(a.Owner.Get(), static_cast<Owner*>(player));
        bursts.push_back(a.Position);
    });
    const glm::vec3 towardCentre(-1.0f, 0.0f, 0.0f);
    Fire(opus, towardCentre, 1.0f);
    // Fire raises the event but moves nothing, so the Opus gets its speed by hand. The pact sees
    // to the mirror's speed.
    opus->RB->SetVelocity(towardCentre * 1.0f);
    ASSERT_EQ(board->GetPieces(player).size(), 2u) << "the mirror is the player's piece";
    Piece* mirror = board->GetPieces(player)[1];
    // The place is mirrored through the centre of the table, with x and z both negated: 0.3
    // becomes -0.3.
    EXPECT_EQ(mirror->transform().Position(), glm::vec3(-at.x, at.y, -at.z));
    EXPECT_FALSE(mirror->Parameters->DiesOffBoard);
    EXPECT_FALSE(mirror->Parameters->Opus);
    EXPECT_EQ(mirror->RB->Velocity(), -towardCentre) << "it flies the opposite way";
    EXPECT_EQ(triggers, 1);

    // Thirty frames are 0.6 s. At speed 1 each piece needs at most 0.3 s to the centre, so they
    // have met by then.
    driver_->RunFrames(30);
    ASSERT_GE(bursts.size(), 1u) << "the two meet at the centre";
    EXPECT_NEAR(bursts[0].x, 0.0f, 0.02f);
    EXPECT_NEAR(bursts[0].z, 0.0f, 0.02f);
    // The listener writes to a local list, so it is taken off once the meeting has been checked.
    EventManager::Burst.Unsubscribe(engine::ListenerKey(this, 8));

    // A later shot of another of the player's pieces sends the same mirror, and makes no second one.
    Piece* other = PlayerPiece(glm::vec3(0.0f, 0.0f, 0.8f));
    Fire(other, glm::vec3(0.0f, 0.0f, -1.0f), 0.5f);
    // The three are the Opus, its mirror and the piece just made.
    EXPECT_EQ(board->GetPieces(player).size(), 3u);
    // The mirror takes the shot's direction reversed, times its strength: z -1 at 0.5 becomes
    // +0.5.
    EXPECT_NEAR(mirror->RB->Velocity().z, 0.5f, 1e-5f);
    EXPECT_EQ(triggers, 2);

    // The next round's Opus, once this one is gone, makes a new mirror.
    scene().Destroy(opus->gameObject());
    scene().Destroy(mirror->gameObject());
    driver_->RunFrames(1);
    Piece* next = PlayerPiece(glm::vec3(-0.5f, 0.0f, 0.4f), true);
    Fire(next);
    // The newest piece is at the end of the player's list. The check after it rules out that the
    // Opus itself was read, as would happen if no mirror had been made.
    Piece* nextMirror = board->GetPieces(player).back();
    EXPECT_NE(nextMirror, next);
    EXPECT_EQ(nextMirror->transform().Position(), glm::vec3(0.5f, 0.0f, -0.4f));
}
