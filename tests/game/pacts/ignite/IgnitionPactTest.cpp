// The ignition and ordination pacts' own cases: what Arsonist marks and its shot lights, what ascends, the bolts'
// strength and ordination, the burn times, what pays Albedo, and Funeral Pyre's count over a round's shots.
#include <string>
#include <vector>

#include "game/board/Bolt.h"
#include "game/core/IRoutine.h"
#include "tests/game/pacts/ignite/IgnitePactBench.h"

// Covers pacts that light pieces, ordain them, or pay when either happens. Arsonist needs the real
// turn-start routines, which StartPlayerTurn runs over a few frames; the other tests use
// hand-raised events and the bench's Ignite, Ordain and EndTurn. The player's turn end also puts
// fires out, so it changes what Ignited counts and serves to clear the board between steps.
// Counters such as souls, albedo and triggers run on until a test sets them back, and many of the
// expected sums rely on that.
class IgnitionPacts : public IgnitePactBench {
protected:
    // The player's turn-start routines, as the turn loop runs them.
    void StartPlayerTurn() {
        // Starting the routine does not carry it to its end, so frames are run before the caller
        // looks at what it did.
        game->StartRoutine(game->TurnRoutines_Start(player));
        driver_->RunFrames(3);
    }
};

TEST_F(IgnitionPacts, ArsonistMarksUnlitEnemyPiecesAndTheOpusShotLightsThem) {
    struct Case {
        const char* name;
        int level;
        int pieces;
        int alreadyBurning;
        int lit;  // by the shot, beyond those already burning
    };
    // Level 1 marks two pieces and level 4 five. In the third case three of the five pieces
    // already burn, so only two are left to mark, whatever the level allows.
    const std::vector<Case> cases = {
        {"level 1 marks two of five", 1, 5, 0, 2},
        {"level 4 marks five of seven", 4, 7, 0, 5},
        {"fewer unlit pieces than marks: all of them", 3, 5, 3, 2},
        {"nothing to mark", 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pact* pact = Add("ArsonistPact", c.level);
        Piece* opus = PlayerPiece(Spot(20), true);
        std::vector<Piece*> pieces = EnemyPieces(c.pieces);
        // These are lit before the turn starts, so the marking has to pass them over.
        for (int i = 0; i < c.alreadyBurning; ++i) Ignite(pieces[std::size_t(i)]);
        triggers = 0;

        StartPlayerTurn();
        EXPECT_EQ(Ignited(pieces), c.alreadyBurning) << "marked, not yet alight";
        Fire(PlayerPiece(Spot(19)));
        EXPECT_EQ(Ignited(pieces), c.alreadyBurning) << "only the Opus's shot lights the marks";
        EXPECT_EQ(triggers, 0);
        Fire(opus);
        EXPECT_EQ(Ignited(pieces), c.alreadyBurning + c.lit);
        EXPECT_EQ(triggers, 1) << "also when nothing was marked";
        // A second shot in the same turn shows that lighting a mark also removes it.
        Fire(opus);
        EXPECT_EQ(Ignited(pieces), c.alreadyBurning + c.lit) << "the marks were used up";

        manager->DestroyPact(pact);
        // Puts the fires out before the pieces are removed, and the frame run afterwards lets the
        // removal settle before the next case uses the same spots.
        EndTurn(true);
        for (Piece* piece : pieces) piece->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::BASE);
        driver_->RunFrames(1);
    }
}

TEST_F(IgnitionPacts, ArsonistRunsOnlyAtThePlayersTurnStartAndItsMarksWaitForTheOpus) {
    Pact* pact = Add("ArsonistPact", 1);
    // The game keeps turn routines by their IRoutine side, so the pact is cast to that to ask
    // whether it is registered.
    auto* routine = dynamic_cast<IRoutine*>(pact);
    ASSERT_NE(routine, nullptr);
    EXPECT_TRUE(game->IsTurnRoutineRegistered(routine));
    Piece* opus = PlayerPiece(Spot(20), true);
    std::vector<Piece*> pieces = EnemyPieces(6);

    // The enemy's turn start runs through the same call, so only the owner passed in keeps the
    // pact from marking.
    game->StartRoutine(game->TurnRoutines_Start(enemy));
    driver_->RunFrames(3);
    Fire(opus);
    EXPECT_EQ(Ignited(pieces), 0) << "an enemy turn marks nothing";

    // Two turn starts without an Opus shot between: the first marks stay beside the new ones.
    StartPlayerTurn();
    StartPlayerTurn();
    Fire(opus);
    // Each start marks two of the six pieces. The second pair may be the same as the first,
    // overlap it or be quite different, which gives anything from two to four.
    EXPECT_GE(Ignited(pieces), 2);
    EXPECT_LE(Ignited(pieces), 4);

    // A marked piece gone before the shot is skipped.
    EndTurn(true);
    StartPlayerTurn();
    // The marked pieces go before the shot, so the pact must not act on marks whose pieces are no
    // longer on the board.
    for (Piece* piece : pieces) piece->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::BASE);
    Fire(opus);
    // One for each of the three Opus shots, though the first had no marks and the last had none
    // that could be lit.
    EXPECT_EQ(triggers, 3);

    // Setting the pact aside must also take its routine off the turn start, or it would go on
    // marking while not held.
    pact->UnregisterPact();
    EXPECT_FALSE(game->IsTurnRoutineRegistered(routine));
    pact->RegisterPact(player);
    EXPECT_TRUE(game->IsTurnRoutineRegistered(routine)) << "set aside and back, it marks again";
}

TEST_F(IgnitionPacts, AscensionSavesOrdainedPiecesFromBeingEatenAndRaisesThemAtThePlayersTurnEnd) {
    Add("AscensionPact", 2);
    struct EatCase {
        bool ordained;
        PieceEliminationMethod method;
        bool cancelled;
    };
    // Only the first case has both an ordained piece and the GLUTTON method. Each of the others
    // changes one of the two, and GLUTTON_AURA is not covered by the protection.
    for (const EatCase& c : {EatCase{true, PieceEliminationMethod::GLUTTON, true},
                             EatCase{false, PieceEliminationMethod::GLUTTON, false},
                             EatCase{true, PieceEliminationMethod::GLUTTON_AURA, false},
                             EatCase{true, PieceEliminationMethod::VOID, false}}) {
        Piece* piece = MakePiece(Spot(0));
        if (c.ordained) Ordain(piece);
        PieceEliminatedArgs args;
        args.Piece = piece;
        args.Method = c.method;
        // Raising the record alone eliminates nothing, so the piece is removed by hand below to
        // free the spot for the next case.
        EventManager::PieceEliminated.Raise(args);
        EXPECT_EQ(args.Cancelled, c.cancelled) << int(c.method) << (c.ordained ? " ordained" : "");
        piece->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::BASE);
    }
    driver_->RunFrames(1);

    Piece* rising = MakePiece(Spot(1));
    Piece* staysPlain = MakePiece(Spot(2));
    Piece* staysOnBoard = MakePiece(Spot(3));
    staysOnBoard->Parameters->DiesOffBoard = false;
    Piece* mine = PlayerPiece(Spot(4));
    // Three pieces are ordained but only one may rise. One of the others does not die off the
    // board and the third is the player's, while the fourth piece on the board is never ordained.
    for (Piece* piece : {rising, staysOnBoard, mine}) Ordain(piece);
    triggers = 0;

    EndTurn(false);
    EXPECT_FALSE(rising->Eliminated()) << "not at an enemy turn's end";
    EXPECT_EQ(triggers, 0);
    souls = 0.0f;
    EndTurn(true);
    EXPECT_TRUE(rising->Eliminated());
    EXPECT_FALSE(staysPlain->Eliminated());
    EXPECT_FALSE(staysOnBoard->Eliminated());
    EXPECT_FALSE(mine->Eliminated());
    // An ordained piece pays 20 for its elimination, twice the plain 10, and level 2 of the pact
    // adds 15.
    EXPECT_EQ(souls, 20.0f + 15.0f) << "its ordained elimination, and the pact's Souls";
    EXPECT_EQ(triggers, 1);
    souls = 0.0f;
    EndTurn(true);
    EXPECT_EQ(souls, 0.0f);
    EXPECT_EQ(triggers, 2) << "also when nothing ascends";

    // An elimination another listener cancels still pays the pact's Souls, and the piece rises again next time.
    Piece* held = MakePiece(Spot(5));
    Ordain(held);
    EventManager::PieceEliminated.Subscribe(engine::ListenerKey(this, 9),
                                            [](PieceEliminatedArgs& args) { args.Cancelled = true; });
    // Two turn ends with the same piece. It pays 15 each time and not 35, since the cancelled
    // elimination gives no Souls of its own, and the piece is still ordained for the second.
    for (int turn = 0; turn < 2; ++turn) {
        souls = 0.0f;
        EndTurn(true);
        EXPECT_FALSE(held->Eliminated());
        EXPECT_EQ(souls, 15.0f);
    }
    EventManager::PieceEliminated.Unsubscribe(engine::ListenerKey(this, 9));
}

TEST_F(IgnitionPacts, AscensionPaysForEachPieceOnceWhenAnotherListenerTakesOnePieceFirst) {
    Add("AscensionPact", 1);
    Piece* first = MakePiece(Spot(0));
    Piece* second = MakePiece(Spot(1));
    Ordain(first);
    Ordain(second);
    // The first ascension also sweeps the second piece away (as an aura or another pact might).
    EventManager::PieceEliminated.Subscribe(engine::ListenerKey(this, 9), [second](PieceEliminatedArgs& args) {
        // The sweep answers only the method that ascension uses. Its own Destroy raises the same
        // event with VOID, and without this check the listener would call itself again.
        if (args.Method == PieceEliminationMethod::BASE_RULES)
            second->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::BASE);
    });
    int eliminations = 0;
    EventManager::PostEliminated.Subscribe(engine::ListenerKey(this, 10), [&](PostEliminatedArgs&) { ++eliminations; });
    EndTurn(true);
    // The second piece was waiting to ascend when it was swept away. A third elimination, or
    // another 10 Souls, would mean that the pact took it again after it had gone.
    EXPECT_EQ(eliminations, 2);
    EXPECT_EQ(souls, 20.0f + 10.0f + 20.0f) << "the second piece left by the sweep, not by ascending";
    EventManager::PieceEliminated.Unsubscribe(engine::ListenerKey(this, 9));
    EventManager::PostEliminated.Unsubscribe(engine::ListenerKey(this, 10));
}

TEST_F(IgnitionPacts, AtrophicSceptreHalvesEveryVolleyAndOrdainsWhatABoltStrikes) {
    Add("AtrophicSceptrePact");
    // The sources run from the player's own volley to those other pacts make, and each is halved
    // from 7.5 to 3.75.
    for (BoltSource source : {BoltSource::PLAYER, BoltSource::RAPID_FIRE, BoltSource::CHAIN_REACTION}) {
        BoltCreatedArgs args;
        args.Sources = {source};
        args.Strength = 7.5f;
        EventManager::BoltCreated.Raise(args);
        EXPECT_FLOAT_EQ(args.Strength, 3.75f) << int(source);
    }
    // Weakening a volley does not trigger the pact; only the strike further down does.
    EXPECT_EQ(triggers, 0);

    Piece* struck = MakePiece(Spot(0));
    Ordain(struck);
    struct Case {
        const char* name;
        Piece* piece;
        int charges;
    };
    Piece* gone = MakePiece(Spot(1));
    gone->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::BASE);
    for (const Case& c : {Case{"an ordained piece gains a charge", struck, 2}, Case{"a wall hit", nullptr, 0},
                          Case{"a piece already gone", gone, 0}}) {
        BoltHitArgs hit;
        hit.HitPiece = c.piece;
        hit.HitWall = !c.piece;
        EventManager::BoltHit.Raise(hit);
        // Charges are compared only for the struck piece. For the wall and the piece already gone,
        // the proof is that triggers stays at 1 after the loop.
        if (c.piece == struck) {
            EXPECT_EQ(struck->Parameters->Charges(PieceStatus::ORDAINED), c.charges) << c.name;
        }
    }
    EXPECT_EQ(triggers, 1);
}

TEST_F(IgnitionPacts, BurnTimesFollowConcentratedPhlogistonAndBeautifulEffigyInEitherOrder) {
    struct Case {
        const char* name;
        int phlogistonLevel;  // 0: not held
        bool effigy;
        bool effigyFirst;
        bool ordained;
        float burnTime;  // seconds
    };
    // From a plain 0.5, Effigy halves the time for an ordained piece and Phlogiston 4 cuts it to
    // two fifths. Both orders reach 0.1: 0.5 to 0.2 to 0.1, or 0.5 to 0.25 to 0.1. Taking a fixed
    // 0.3 off instead would go below zero when Effigy comes first.
    const std::vector<Case> cases = {
        {"plain", 0, false, false, true, 0.5f},
        {"Effigy, ordained", 0, true, false, true, 0.25f},
        {"Effigy, not ordained", 0, true, false, false, 0.5f},
        {"Phlogiston 1", 1, false, false, false, 0.4f},
        {"Phlogiston 2", 2, false, false, false, 0.35f},
        {"Phlogiston 3", 3, false, false, false, 0.3f},
        {"Phlogiston 4", 4, false, false, false, 0.2f},
        {"Phlogiston 4 then Effigy, ordained", 4, true, false, true, 0.1f},
        {"Effigy then Phlogiston 4, ordained", 4, true, true, true, 0.1f},
        {"Phlogiston 1 and Effigy, not ordained", 1, true, true, false, 0.4f},
    };
    int spot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pact*> held;
        // The two Effigy lines stand on either side of Phlogiston's, so the flag decides which
        // pact is registered first.
        if (c.effigy && c.effigyFirst) held.push_back(Add("BeautifulEffigyPact"));
        if (c.phlogistonLevel > 0) held.push_back(Add("ConcentratedPhlogistonPact", c.phlogistonLevel));
        if (c.effigy && !c.effigyFirst) held.push_back(Add("BeautifulEffigyPact"));
        Piece* piece = MakePiece(Spot(spot++));
        // Ordaining has to come before the ignition, because the times checked below are worked
        // out when the piece is lit.
        if (c.ordained) Ordain(piece);
        Ignite(piece);
        EXPECT_FLOAT_EQ(piece->Parameters->igniteArgs.BurnTime, c.burnTime);
        // The flare time is derived from the burn time after the pacts have changed it: 1.5
        // seconds for a plain burn, 0.3 for the shortest.
        EXPECT_FLOAT_EQ(piece->Parameters->igniteArgs.FlareTime, 3.0f * c.burnTime) << "the flare follows the burn";
        for (Pact* pact : held) manager->DestroyPact(pact);
    }
}

TEST_F(IgnitionPacts, BurningPlaguePaysForEachPieceAFlareSetAlight) {
    Add("BurningPlaguePact", 2);
    struct Case {
        int flared;
        float albedo;
    };
    // Level 2 pays 2 for each piece in the record, so three pieces give 6 and an empty list gives
    // nothing.
    for (const Case& c : {Case{0, 0.0f}, Case{1, 2.0f}, Case{3, 6.0f}}) {
        albedo = 0.0f;
        PostFlareArgs args;
        for (int i = 0; i < c.flared; ++i) args.FlaredPieces.push_back(MakePiece(Spot(i)));
        EventManager::PostPieceFlared.Raise(args);
        EXPECT_EQ(albedo, c.albedo) << c.flared << " set alight";
    }
    EXPECT_EQ(triggers, 3) << "every flare, also one that set nothing alight";
}

TEST_F(IgnitionPacts, CoronationPaysOnlyWhenAPieceBecomesOrdained) {
    Add("CoronationPact", 3);
    Piece* theirs = MakePiece(Spot(0));
    Piece* mine = PlayerPiece(Spot(1));
    struct Case {
        const char* name;
        Piece* piece;
        PieceStatus status;
        int charges;
        float albedo;
    };
    // Charges carry over from case to case on the same piece: 0, 1, 3, 0, 0, 2. The pact pays only
    // on a step from none to some, so gaining more, losing all or adding zero earns nothing, and
    // the order of the rows must stay.
    const std::vector<Case> cases = {
        {"0 to 1", theirs, PieceStatus::ORDAINED, 1, 3.0f},
        {"1 to 3", theirs, PieceStatus::ORDAINED, 2, 0.0f},
        {"3 to 0", theirs, PieceStatus::ORDAINED, -3, 0.0f},
        {"0 to 0", theirs, PieceStatus::ORDAINED, 0, 0.0f},
        {"0 to 2 again", theirs, PieceStatus::ORDAINED, 2, 3.0f},
        {"the player's piece too", mine, PieceStatus::ORDAINED, 1, 3.0f},
        {"another status", mine, PieceStatus::VISCOUS, 1, 0.0f},
    };
    int paid = 0;
    for (const Case& c : cases) {
        albedo = 0.0f;
        c.piece->Parameters->AddStatusInstance(c.status, c.charges);
        EXPECT_EQ(albedo, c.albedo) << c.name;
        // Counting the rows that pay, three in all, ties triggers to the payments without a second
        // list of expected values.
        paid += c.albedo > 0.0f ? 1 : 0;
    }
    EXPECT_EQ(triggers, paid);
}

TEST_F(IgnitionPacts, ExtinguisherPaysForABurningPieceKnockedOutEvenIfTheEliminationIsCancelled) {
    Add("ExtinguisherPact", 4);
    struct Case {
        const char* name;
        bool burning;
        bool cancelled;
        float albedo;
    };
    int spot = 0;
    for (const Case& c : {Case{"burning", true, false, 7.0f}, Case{"not burning", false, false, 0.0f},
                          Case{"burning, cancelled after", true, true, 7.0f}}) {
        Piece* piece = MakePiece(Spot(spot++));
        if (c.burning) Ignite(piece);
        // Subscribed after the pact is in place, to show that its pay does not depend on the
        // elimination going through.
        if (c.cancelled)
            EventManager::PieceEliminated.Subscribe(engine::ListenerKey(this, 9),
                                                    [](PieceEliminatedArgs& args) { args.Cancelled = true; });
        albedo = 0.0f;
        piece->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::BASE);
        EXPECT_EQ(albedo, c.albedo) << c.name;
        EXPECT_EQ(piece->Eliminated(), !c.cancelled) << c.name;
        EventManager::PieceEliminated.Unsubscribe(engine::ListenerKey(this, 9));
    }
    EXPECT_EQ(triggers, 2);
}

TEST_F(IgnitionPacts, FuneralPyreLightsOnEveryThirdEliminationOfThePlayersShotsInARound) {
    Add("FuneralPyrePact", 1);
    Piece* opus = PlayerPiece(Spot(20), true);
    // Ten pieces are more than the test ever lights, so the number alight is not held down by a
    // lack of targets.
    std::vector<Piece*> pieces = EnemyPieces(10);
    // The record is left empty, so the count can rest only on the event being raised, not on which
    // piece went.
    auto eliminate = [] {
        PostEliminatedArgs args;
        EventManager::PostEliminated.Raise(args);
    };
    struct Step {
        const char* name;
        enum { FIRE, ELIMINATE, PLAYER_TURN_END, ENEMY_TURN_END, ROUND_START } what;
        int lit;  // pieces alight after the step
    };
    // Eliminations count only between a shot and the player's turn end. The one after the first
    // fire leaves the count at 1, the next shot's makes it 2, and the new round sets it to zero.
    // Had it not, the elimination right after the round start would have been the third and lit a
    // piece.
    const std::vector<Step> steps = {
        {"before any shot: not counted", Step::ELIMINATE, 0},
        {"", Step::ELIMINATE, 0},
        {"", Step::ELIMINATE, 0},
        {"the Opus's shot", Step::FIRE, 0},
        {"first", Step::ELIMINATE, 0},
        {"second", Step::ELIMINATE, 0},
        {"an enemy turn's end keeps the shot open", Step::ENEMY_TURN_END, 0},
        {"third: one piece alight", Step::ELIMINATE, 1},
        {"first again", Step::ELIMINATE, 1},
        {"the player's turn ends", Step::PLAYER_TURN_END, 0},
        {"outside the shot: not counted", Step::ELIMINATE, 0},
        {"the next shot", Step::FIRE, 0},
        {"second", Step::ELIMINATE, 0},
        {"a new round starts the count again", Step::ROUND_START, 0},
        {"first", Step::ELIMINATE, 0},
        {"second", Step::ELIMINATE, 0},
        {"third", Step::ELIMINATE, 1},
    };
    for (const Step& s : steps) {
        switch (s.what) {
            case Step::FIRE: Fire(opus); break;
            case Step::ELIMINATE: eliminate(); break;
            case Step::PLAYER_TURN_END: EndTurn(true); break;
            case Step::ENEMY_TURN_END: EndTurn(false); break;
            // The new round empties the count but does not close the shot: the three eliminations
            // that follow count without another one being fired.
            case Step::ROUND_START: RaiseRoundStarted(); break;
        }
        EXPECT_EQ(Ignited(pieces), s.lit) << s.name;
    }
    EXPECT_EQ(triggers, 2);
}

TEST_F(IgnitionPacts, FuneralPyreTakesPiecesInRandomOrderAndCountsAnIgnitionThatTakesNoFire) {
    Add("FuneralPyrePact", 2);
    Piece* opus = PlayerPiece(Spot(20), true);
    Piece* fixed = MakePiece(Spot(0));
    fixed->Parameters->DiesOffBoard = false;
    Piece* second = MakePiece(Spot(1));
    Piece* third = MakePiece(Spot(2));
    Piece* burning = MakePiece(Spot(3));
    Ignite(burning);
    Fire(opus);
    // Two eliminations bring the count to one short of lighting. The keys are queued only after
    // them, for the third to use.
    for (int i = 0; i < 2; ++i) {
        PostEliminatedArgs args;
        EventManager::PostEliminated.Raise(args);
    }
    // One key per piece in board order; they sort the burning piece first, then the one that cannot burn, the third
    // and the second.
    for (float key : {0.2f, 0.4f, 0.3f, 0.1f}) random->PushValue(key);
    PostEliminatedArgs args;
    EventManager::PostEliminated.Raise(args);
    EXPECT_FALSE(fixed->Parameters->IsIgnited) << "it does not die off the board, yet it used an ignition";
    EXPECT_TRUE(third->Parameters->IsIgnited);
    // Level 2 gives two ignitions. The burning piece is passed over without using one, the piece
    // that cannot burn uses the first and the third piece takes the other, so nothing is left for
    // the key of 0.4.
    EXPECT_FALSE(second->Parameters->IsIgnited);
    // Four keys for the four enemy pieces, with the burning one included. The player's Opus is on
    // the board too but draws none.
    EXPECT_EQ(random->Queued(), 0u) << "one key per piece";
}
