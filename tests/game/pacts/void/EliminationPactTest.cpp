// The void and elimination pacts' own cases: what each elimination pays by its method and its piece, the real-time
// window of a summon, the half-second clock of a shot inside void auras, and the void auras that grow or open.
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "tests/game/pacts/void/VoidPactBench.h"

// Checks seven pacts by adding one to the bench, raising the bus events it listens for, then
// reading the reward counters, the trigger count or the radii of auras on the board. Most cases
// are table rows run against one fixture, so NextRow has to come before Add: it ends the previous
// pact, clears auras and pieces and zeroes the counters. Eliminations and aura crossings are
// raised as events rather than played out, so a piece stays alive after being reported and can be
// reported again. Cases that depend on time advance it in frames of 0.02 s.
class EliminationPacts : public VoidPactBench {
protected:
    // Clear of an aura left where its template puts it, so only the records the case raises count as crossings.
    static constexpr glm::vec3 AwayFromAuras{0.9f, 0.0f, 0.9f};
};

TEST_F(EliminationPacts, NihilistAndStardustPayForEveryVoidEliminationAndNoOther) {
    struct Case {
        const char* identifier;
        // Points at the bench counter this pact pays into, so one loop can check both Souls and
        // albedo. NextRow zeroes the counter in place, which keeps the pointer valid from row to
        // row.
        float* counter;
        std::vector<float> byLevel;
    };
    const Case cases[] = {{"NihilistPact", &souls, {25, 30, 40, 50}}, {"StardustPact", &albedo, {1, 2, 3, 6}}};
    for (const Case& c : cases) {
        for (int level = 1; level <= 4; ++level) {
            SCOPED_TRACE(std::string(c.identifier) + " level " + std::to_string(level));
            NextRow();
            Add(c.identifier, level);
            Piece* theirs = MakePiece(glm::vec3(0.3f, 0.0f, 0.0f));
            Piece* ours = PlayerPiece(glm::vec3(-0.3f, 0.0f, 0.0f));
            // The four other methods come first, while the counter is still zero, so a payment for
            // any of them shows up before the void eliminations add theirs.
            for (auto method : {PieceEliminationMethod::BASE_RULES, PieceEliminationMethod::GLUTTON,
                                PieceEliminationMethod::GLUTTON_AURA, PieceEliminationMethod::SACRIFICE})
                PostEliminated(theirs, method);
            EXPECT_EQ(*c.counter, 0.0f);
            EXPECT_EQ(triggers, 0);
            PostEliminated(theirs, PieceEliminationMethod::VOID);
            PostEliminated(ours, PieceEliminationMethod::VOID);
            // Both void eliminations pay the same amount. Nihilist at level 4 gives 50 for the
            // enemy's piece and 50 for the player's, 100 in all.
            EXPECT_FLOAT_EQ(*c.counter, 2.0f * c.byLevel[std::size_t(level - 1)]) << "whoever owned the piece";
            EXPECT_EQ(triggers, 2);
        }
    }
}

TEST_F(EliminationPacts, OriginalSinPaysForPiecesNotSummonedKnockedOffOrVoided) {
    // The pact is added once and stays at level 4 for the whole table, so the loop resets only
    // albedo and removes its own piece and listener.
    Add("OriginalSinPact", 4);
    struct Case {
        const char* label;
        bool summoned;
        PieceEliminationMethod method;
        bool cancelled;  // by a later listener
        float albedo;
    };
    const Case cases[] = {
        {"knocked off", false, PieceEliminationMethod::BASE_RULES, false, 10.0f},
        {"voided", false, PieceEliminationMethod::VOID, false, 10.0f},
        {"voided, then cancelled", false, PieceEliminationMethod::VOID, true, 10.0f},
        {"eaten", false, PieceEliminationMethod::GLUTTON, false, 0.0f},
        {"eaten by an aura", false, PieceEliminationMethod::GLUTTON_AURA, false, 0.0f},
        {"sacrificed", false, PieceEliminationMethod::SACRIFICE, false, 0.0f},
        {"summoned, knocked off", true, PieceEliminationMethod::BASE_RULES, false, 0.0f},
        {"summoned, voided", true, PieceEliminationMethod::VOID, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        albedo = 0.0f;
        Piece* piece = MakePiece(glm::vec3(0.2f, 0.0f, 0.0f));
        piece->Parameters->IsSummoned = c.summoned;
        // The listener writes its row's verdict into the event. It captures the row by reference,
        // so it must be unsubscribed before the next row subscribes under the same key.
        EventManager::PieceEliminated.Subscribe(engine::ListenerKey(this, 30),
                                                [&](PieceEliminatedArgs& a) { a.Cancelled = c.cancelled; });
        // The pact pays on this announcement, not on the later PostEliminated. That is why the
        // cancelled row still earns its 10 albedo.
        EXPECT_EQ(Eliminated(piece, c.method), c.cancelled);
        EventManager::PieceEliminated.Unsubscribe(engine::ListenerKey(this, 30));
        EXPECT_FLOAT_EQ(albedo, c.albedo);
        scene().Destroy(piece->gameObject());
        // One frame lets the destroyed piece go before the next row puts another at the same spot.
        driver_->RunFrames(1);
    }
}

TEST_F(EliminationPacts, PredestinationPaysForASummonedPieceVoidedWithinThreeTenthsOfARealSecond) {
    struct Case {
        const char* label;
        int level;
        bool summoned;
        float age;  // real seconds since the summon
        PieceEliminationMethod method;
        // Queued before the elimination. At level 4, 0.5 fails and leaves the usual 6 albedo,
        // while 0.04 succeeds and pays 1 rubedo in its place, not on top of it.
        std::vector<float> rolls;  // the level-4 chance roll
        float albedo, rubedo;
    };
    const Case cases[] = {
        {"at once", 1, true, 0.0f, PieceEliminationMethod::VOID, {}, 3.0f, 0.0f},
        {"0.29 s on", 2, true, 0.29f, PieceEliminationMethod::VOID, {}, 4.0f, 0.0f},
        {"0.31 s on", 2, true, 0.31f, PieceEliminationMethod::VOID, {}, 0.0f, 0.0f},
        {"not summoned", 3, false, 0.0f, PieceEliminationMethod::VOID, {}, 0.0f, 0.0f},
        {"knocked off at once", 3, true, 0.0f, PieceEliminationMethod::BASE_RULES, {}, 0.0f, 0.0f},
        {"level 4, the roll fails", 4, true, 0.1f, PieceEliminationMethod::VOID, {0.5f}, 6.0f, 0.0f},
        {"level 4, the roll succeeds", 4, true, 0.1f, PieceEliminationMethod::VOID, {0.04f}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NextRow();
        Add("PredestinationPact", c.level);
        Piece* piece = MakePiece(glm::vec3(0.2f, 0.0f, 0.0f));
        piece->Parameters->IsSummoned = c.summoned;
        // Backdates the summon on the unscaled clock. Ages of 0.29 and 0.31 fall on either side of
        // the 0.3 s limit, so the first pays and the second doesn't.
        piece->Parameters->SummonTime = float(engine::Time::UnscaledTimeSinceStart()) - c.age;
        for (float roll : c.rolls) random->PushValue(roll);
        Eliminated(piece, c.method);
        EXPECT_FLOAT_EQ(albedo, c.albedo);
        EXPECT_FLOAT_EQ(rubedo, c.rubedo);
        EXPECT_EQ(triggers, c.albedo + c.rubedo > 0.0f ? 1 : 0);
        // An empty queue also proves that each level-4 row really used its roll.
        EXPECT_EQ(random->Queued(), 0u) << "the roll is made at level 4 only";
    }
}

TEST_F(EliminationPacts, StargazerPaysEachHalfSecondOfMotionTheFiredPieceSpendsInAVoidAura) {
    struct Case {
        const char* label;
        int level;
        int voidAuras;  // the fired piece is inside that many
        bool plainAura;  // and inside a plain aura
        float seconds;  // of motion
        float albedo;
        // Counts completed half seconds, whether or not they paid: the plain-aura row triggers
        // twice and earns nothing. Overlapping auras raise the payment but not the count, so two
        // auras at level 4 give 2 x 3 = 6 albedo for one trigger.
        int triggers;
    };
    const Case cases[] = {
        {"1.2 s inside one", 1, 1, false, 1.2f, 2.0f, 2},
        {"0.5 s inside two overlapping", 4, 2, false, 0.5f, 6.0f, 1},
        {"1 s in a plain aura only", 2, 0, true, 1.0f, 0.0f, 2},
        {"0.48 s inside one", 3, 1, false, 0.48f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NextRow();
        Add("StargazerPact", c.level);
        Piece* piece = Opus(AwayFromAuras);
        // The shot comes before the crossings because an aura entered before the piece was fired
        // isn't counted.
        Fire(piece);
        for (int i = 0; i < c.voidAuras; ++i)
            Enter(piece, generator->CreateAura(nullptr, 4.0f, AuraKind::VOID).Get());
        if (c.plainAura) Enter(piece, generator->CreateAura(nullptr, 4.0f).Get());
        Moving(true);
        // Half a second is 25 frames. 1.2 s runs 60 frames, which is two full periods with 10
        // frames left over, and 0.48 s runs 24, one short of the first.
        RunSeconds(c.seconds);
        Moving(false);
        EXPECT_FLOAT_EQ(albedo, c.albedo);
        EXPECT_EQ(triggers, c.triggers);
    }
}

TEST_F(EliminationPacts, StargazerCountsTheFiredPiecesCrossingsAndStartsEachRoundOutside) {
    Add("StargazerPact", 1);
    Piece* opus = Opus(AwayFromAuras);
    Piece* other = MakePiece(-AwayFromAuras);
    Aura* voidAura = generator->CreateAura(nullptr, 4.0f, AuraKind::VOID).Get();
    // Entering before Fire is deliberate here. Each RunSeconds(0.5f) below then completes exactly
    // one period, so each check sees the result of a single tick.
    Enter(opus, voidAura);
    Fire(opus);
    Moving(true);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(albedo, 0.0f) << "it entered before it was the fired piece";
    Enter(other, voidAura);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(albedo, 0.0f) << "another piece";
    Enter(opus, voidAura);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(albedo, 1.0f);
    Exit(opus, voidAura);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(albedo, 1.0f) << "out again";
    // The Opus is counted inside again just before the round starts, so only the reset can explain
    // the missing payment.
    Enter(opus, voidAura);
    RaiseRoundStarted();
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(albedo, 1.0f) << "a round starts with the count at zero";
    // A fired piece that is gone stops the clock.
    scene().Destroy(opus->gameObject());
    driver_->RunFrames(1);
    // Read after the frame that removes the piece, so a tick during that frame can't be mistaken
    // for one after it.
    const int before = triggers;
    RunSeconds(1.0f);
    EXPECT_EQ(triggers, before);
}

TEST_F(EliminationPacts, RealityWarpOpensEveryVoidAuraLarger) {
    struct Case {
        int level;
        // The factor grows from 1.2 at level 1 to 1.5 at level 4, so 2 becomes 2.4 up to 3.0.
        float radius;  // of a void aura made with radius 2
    };
    for (const Case& c : {Case{1, 2.4f}, Case{2, 2.6f}, Case{3, 2.8f}, Case{4, 3.0f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NextRow();
        Add("RealityWarpPact", c.level);
        engine::Handle<Aura> plain = generator->CreateAura(nullptr, 2.0f);
        engine::Handle<Aura> ritual = generator->CreateRitualAura(nullptr, 2.0f, true);
        engine::Handle<Aura> voided = generator->CreateAura(nullptr, 2.0f, AuraKind::VOID);
        EXPECT_FLOAT_EQ(plain->AuraRadius(), 2.0f);
        EXPECT_FLOAT_EQ(ritual->AuraRadius(), 2.0f);
        // The target and the current radius are checked separately, since an aura can ease from
        // one to the other over time.
        EXPECT_FLOAT_EQ(voided->DesiredRadius, c.radius);
        EXPECT_FLOAT_EQ(voided->AuraRadius(), c.radius) << "it starts at the larger size";
        EXPECT_EQ(triggers, 0);
    }
}

TEST_F(EliminationPacts, TheBreachOpensVoidAurasAtTheFirstOpusShotAndWidensThemAtEachLaterOne) {
    struct Case {
        int level;
        std::size_t count;
        // The radius at opening. Each later Opus shot adds 1, so level 4 goes 4, 5, 6 over the
        // three shots.
        float radius;
    };
    for (const Case& c : {Case{1, 1, 2.0f}, Case{2, 1, 3.0f}, Case{3, 2, 3.0f}, Case{4, 2, 4.0f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NextRow();
        Add("TheBreachPact", c.level);
        Piece* opus = Opus();
        Piece* plain = PlayerPiece(glm::vec3(0.3f, 0.0f, 0.0f));
        Fire(plain);
        EXPECT_TRUE(VoidAuras().empty()) << "the Opus's shots only";
        EXPECT_EQ(triggers, 0);
        for (int shot = 0; shot < 3; ++shot) {
            Fire(opus);
            ASSERT_EQ(VoidAuras().size(), c.count) << "shot " << shot + 1;
            for (VoidAura* aura : VoidAuras()) {
                EXPECT_FLOAT_EQ(aura->AuraRadius(), c.radius + float(shot)) << "shot " << shot + 1;
                EXPECT_FLOAT_EQ(aura->DesiredRadius, c.radius + float(shot));
                EXPECT_LE(glm::length(aura->transform().Position()), board->ThirdCircleRadius);
            }
            if (c.count == 2) {
                // One unit of aura radius is 0.1 on the board, so at level 4 the centres lie at
                // least 0.4 apart. The opening radius is used for later shots too, because
                // widening isn't expected to move the auras.
                EXPECT_GE(glm::distance(VoidAuras()[0]->transform().Position(), VoidAuras()[1]->transform().Position()),
                          c.radius * 0.1f);
            }
        }
        // One trigger per Opus shot, even when a shot opens or widens two auras.
        EXPECT_EQ(triggers, 3);

        // The next round opens new ones; the old ones went with the clean-up.
        RoundEndedArgs ended;
        EventManager::RoundEnded.Raise(ended);
        generator->Clear();
        driver_->RunFrames(1);
        Fire(opus);
        ASSERT_EQ(VoidAuras().size(), c.count);
        // Back at the opening radius. Had the round's end not reset the pact, this fourth shot
        // wouldn't start over.
        EXPECT_FLOAT_EQ(VoidAuras()[0]->AuraRadius(), c.radius);
    }
}

TEST_F(EliminationPacts, TheBreachForgetsItsAurasAtThePlayersFirstTurnAndSkipsOnesAlreadyGone) {
    Add("TheBreachPact", 3);
    Piece* opus = Opus();
    Fire(opus);
    ASSERT_EQ(VoidAuras().size(), 2u);
    VoidAuras()[0]->Destroy();
    // Lets the destroyed aura leave the board while the pact still lists it, so the next shot
    // meets a dead entry beside a live one. The survivor goes from 3 to 4.
    driver_->RunFrames(1);
    Fire(opus);
    ASSERT_EQ(VoidAuras().size(), 1u) << "no new aura while one is listed";
    EXPECT_FLOAT_EQ(VoidAuras()[0]->AuraRadius(), 4.0f);
    // Neither turn start is the player's first: one has turn count 2, the other is the enemy's.
    // The following shot therefore only widens the aura already there.
    RaiseTurn(true, true, 2);
    RaiseTurn(true, false, 1);
    Fire(opus);
    EXPECT_EQ(VoidAuras().size(), 1u) << "a later turn, or the enemy's";
    RaiseTurn(true, true, 1);
    Fire(opus);
    // The forgotten aura stays on the board, so the two new ones bring the count to 1 + 2 = 3.
    EXPECT_EQ(VoidAuras().size(), 3u) << "the player's first turn of a round starts a new breach";
}

TEST_F(EliminationPacts, TheBreachsAurasAreWidenedByRealityWarpWhenTheyOpen) {
    Add("TheBreachPact", 4);
    Add("RealityWarpPact", 4);
    Fire(Opus());
    ASSERT_EQ(VoidAuras().size(), 2u);
    // The Breach opens at 4 and Reality Warp multiplies by 1.5, giving 6 on the very shot that
    // opens them.
    for (VoidAura* aura : VoidAuras()) EXPECT_FLOAT_EQ(aura->AuraRadius(), 6.0f);
}
