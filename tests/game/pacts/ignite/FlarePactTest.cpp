// The ignite, flare and burst pacts' own cases: the burn and flare records they change, Ultimate Sacrifice's second
// flare, Woe To All's clock, the bursts' strength and pay, and on real bodies a flare spreading fire along touching
// pieces, also from a piece its own flare sacrificed.
#include <string>
#include <vector>

#include "game/board/GameBoardGenerator.h"
#include "tests/game/pacts/ignite/IgnitePactBench.h"

// Covers pacts that change or answer burns, flares and bursts. Most cases raise a record through
// the bench and then read the value the listeners left in it, or the albedo, souls and rubedo
// paid. The Woe To All case and the last two tests run frames instead, because there the timing
// itself is under test. Random rolls are queued before the call meant to use them, and Queued()
// shows afterwards whether they were taken. Some pacts keep tallies until the player's turn ends,
// so the order of flares and turn ends within a case matters.
class FlarePacts : public IgnitePactBench {};

TEST_F(FlarePacts, InfernalRefinementMayPayOnEachBurn) {
    Add("InfernalRefinementPact", 4);
    Piece* piece = MakePiece(Spot(0));
    struct Case {
        float roll;
        float albedo;
    };
    // The rolls close in on the chance at level 4 from both sides: 0.099 still pays 6 and 0.101
    // pays nothing.
    for (const Case& c : {Case{0.05f, 6.0f}, Case{0.099f, 6.0f}, Case{0.101f, 0.0f}, Case{0.9f, 0.0f}}) {
        albedo = 0.0f;
        random->PushValue(c.roll);
        EXPECT_EQ(Burn(piece), PieceParameters::IgniteSoulGain) << "the burn itself is unchanged";
        EXPECT_EQ(albedo, c.albedo) << "roll " << c.roll;
    }
    // Two of the four rolls paid, so a burn whose roll fails does not trigger the pact.
    EXPECT_EQ(triggers, 2);
}

TEST_F(FlarePacts, PhosphorousCoreAddsEachFlareToLaterBurnsUntilThePlayersTurnEnds) {
    Add("PhosphorousCorePact", 1);
    Piece* piece = MakePiece(Spot(0));
    Piece* other = MakePiece(Spot(1));
    struct Step {
        const char* name;
        enum { FLARE, PLAYER_TURN_END, ENEMY_TURN_END } what;
        int burn;  // Souls of the piece's next burn
    };
    // A plain burn gives 5 Souls and each flare adds 10, hence 15 and then 25. The steps build on
    // each other, so their order is part of the case.
    const std::vector<Step> steps = {
        {"one flare", Step::FLARE, 15},
        {"two flares", Step::FLARE, 25},
        {"an enemy turn's end keeps them", Step::ENEMY_TURN_END, 25},
        {"the player's turn end empties them", Step::PLAYER_TURN_END, 5},
        {"a flare after it", Step::FLARE, 15},
    };
    for (const Step& s : steps) {
        switch (s.what) {
            case Step::FLARE: Flare(piece); break;
            case Step::PLAYER_TURN_END: EndTurn(true); break;
            case Step::ENEMY_TURN_END: EndTurn(false); break;
        }
        // Burning does not use up the flares counted: the burn after the enemy's turn end gives 25
        // again.
        EXPECT_EQ(Burn(piece), s.burn) << s.name;
        EXPECT_EQ(Burn(other), 5) << "another piece's burns: " << s.name;
    }
    EXPECT_EQ(triggers, 3);
}

TEST_F(FlarePacts, WindyMoorAndUltimateSacrificeWidenFlares) {
    struct Case {
        const char* name;
        int windyLevel;      // 0: not held
        int sacrificeLevel;  // 0: not held
        float first, second;  // spread range of the piece's first and second flare in a turn
    };
    // A plain flare's range is 2.5. Windy Moor adds 1 at level 1 and 3 at level 4, while Ultimate
    // Sacrifice adds to the second flare only, 1.5 at level 2 and 3 at level 4. With both at level
    // 4 the second flare gets 2.5 + 3 + 3 = 8.5.
    const std::vector<Case> cases = {
        {"Windy Moor 1", 1, 0, 3.5f, 3.5f},
        {"Windy Moor 4", 4, 0, 5.5f, 5.5f},
        {"Ultimate Sacrifice 2", 0, 2, 2.5f, 4.0f},
        {"both at level 4", 4, 4, 5.5f, 8.5f},
    };
    int spot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pact*> held;
        if (c.windyLevel) held.push_back(Add("WindyMoorPact", c.windyLevel));
        if (c.sacrificeLevel) held.push_back(Add("UltimateSacrificePact", c.sacrificeLevel));
        Piece* piece = MakePiece(Spot(spot++));
        piece->Parameters->DiesOffBoard = false;  // stays for the next flare
        EXPECT_FLOAT_EQ(Flare(piece), c.first);
        EXPECT_FLOAT_EQ(Flare(piece), c.second);
        // Taking the pacts away after each case keeps their added range out of the next one.
        for (Pact* pact : held) manager->DestroyPact(pact);
    }
}

TEST_F(FlarePacts, UltimateSacrificePaysAndSacrificesOnAPiecesSecondFlareOfTheTurn) {
    Add("UltimateSacrificePact", 1);
    Piece* piece = MakePiece(Spot(0));
    Piece* stays = MakePiece(Spot(1));
    stays->Parameters->DiesOffBoard = false;
    std::vector<PieceEliminationMethod> methods;
    // Records how a piece is eliminated, so that the test can tell a sacrifice from any other
    // removal.
    EventManager::PieceEliminated.Subscribe(engine::ListenerKey(this, 9),
                                            [&](PieceEliminatedArgs& args) { methods.push_back(args.Method); });

    Flare(piece);
    EndTurn(false);  // an enemy turn's end keeps the count
    EXPECT_EQ(albedo, 0.0f);
    EXPECT_EQ(triggers, 0);
    Flare(piece);
    EXPECT_EQ(albedo, 4.0f);
    EXPECT_EQ(souls, 10.0f) << "the sacrifice pays the piece's Souls";
    EXPECT_TRUE(piece->Eliminated());
    EXPECT_EQ(methods, std::vector<PieceEliminationMethod>{PieceEliminationMethod::SACRIFICE});

    // A piece that does not die off the board pays and stays; the player's turn end starts its count again.
    Flare(stays);
    EndTurn(true);
    Flare(stays);
    EXPECT_EQ(albedo, 4.0f);
    Flare(stays);
    EXPECT_EQ(albedo, 8.0f);
    EXPECT_FALSE(stays->Eliminated());
    // Only second flares trigger the pact, one of the first piece and one of the piece that stays.
    EXPECT_EQ(triggers, 2);
    EventManager::PieceEliminated.Unsubscribe(engine::ListenerKey(this, 9));
}

TEST_F(FlarePacts, UltimateSacrificeAtLevelFourMayAlsoPayARubedo) {
    Pact* pact = Add("UltimateSacrificePact", 4);
    struct Case {
        float roll;
        float rubedo;
    };
    int spot = 0;
    for (const Case& c : {Case{0.049f, 1.0f}, Case{0.051f, 0.0f}}) {
        rubedo = 0.0f;
        Piece* piece = MakePiece(Spot(spot++));
        Flare(piece);
        // Queued after the first flare, because only the second one rolls. The pair 0.049 and
        // 0.051 closes in on the chance from both sides.
        random->PushValue(c.roll);
        Flare(piece);
        EXPECT_EQ(rubedo, c.rubedo) << "roll " << c.roll;
        EXPECT_EQ(random->Queued(), 0u);
    }
    // The level 4 pact has to go first, or it would take the roll that the level 3 case expects to
    // find unused.
    manager->DestroyPact(pact);

    Add("UltimateSacrificePact", 3);
    Piece* piece = MakePiece(Spot(spot));
    // A roll of zero is the luckiest there is. It is queued before both flares, so finding it
    // still there at the end shows that neither of them rolled.
    random->PushValue(0.0f);
    Flare(piece);
    Flare(piece);
    EXPECT_TRUE(piece->Eliminated());
    EXPECT_EQ(random->Queued(), 1u) << "below level 4 nothing is rolled";
}

TEST_F(FlarePacts, WoeToAllLightsEveryUnlitEnemyPieceEachSecondOfUnbrokenMotion) {
    Add("WoeToAllPact");
    Piece* opus = PlayerPiece(Spot(20), true);
    std::vector<Piece*> pieces = EnemyPieces(2);
    Piece* fixed = MakePiece(Spot(2));
    fixed->Parameters->DiesOffBoard = false;
    // The board's motion is set by hand, so the clock can be tested without anything really
    // moving.
    motionBoard->moving = true;

    RunSeconds(1.5f);
    EXPECT_EQ(triggers, 0) << "no Opus fired yet";
    Fire(PlayerPiece(Spot(19)));
    RunSeconds(1.5f);
    EXPECT_EQ(triggers, 0) << "only an Opus starts it";

    Fire(opus);
    // The two runs end at 0.9 and 1.1 seconds, so the first full second falls between them without
    // the test depending on the exact frame.
    RunSeconds(0.9f);
    EXPECT_EQ(triggers, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(Ignited(pieces), 2);
    EXPECT_FALSE(fixed->Parameters->IsIgnited);
    EXPECT_EQ(albedo, 4.0f) << "two per piece lit";
    Piece* late = MakePiece(Spot(3));
    // This brings the time since the shot to 2.1 seconds, past the second tick. Only the late
    // piece is still unlit then, so albedo rises by 2.
    RunSeconds(1.0f);
    EXPECT_EQ(triggers, 2);
    EXPECT_TRUE(late->Parameters->IsIgnited);
    EXPECT_EQ(albedo, 6.0f) << "the burning ones are skipped";

    // Each break sets the clock back to nothing: a full second must pass again from it.
    struct Break {
        const char* name;
        bool stops, roundOver, opusGone;
    };
    const std::vector<Break> breaks = {{"the board comes to rest", true, false, false},
                                       {"the round is over", false, true, false},
                                       {"the Opus is gone", false, false, true}};
    // The break that removes the Opus comes last, since the first two need it on the board. After
    // those two the clock starts again without a new shot.
    for (const Break& b : breaks) {
        EndTurn(true);  // the fires go out
        motionBoard->moving = !b.stops;
        run->GameStarted = !b.roundOver;
        if (b.opusGone) opus->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::BASE);
        // A single frame has to be enough for the pact to notice the break, as the motion and the
        // round are restored straight after it.
        driver_->RunFrames(1);
        motionBoard->moving = true;
        run->GameStarted = true;
        if (b.opusGone) {
            RunSeconds(1.5f);
            EXPECT_EQ(Ignited(pieces), 0) << b.name << ": nothing until the next Opus shot";
            opus = PlayerPiece(Spot(18), true);
            Fire(opus);
        }
        albedo = 0.0f;
        const int before = triggers;
        // About 0.1 seconds had run since the last tick before the break. If that were kept, the
        // tick would come at about 0.9 seconds instead of after a full one.
        RunSeconds(0.9f);
        EXPECT_EQ(triggers, before) << b.name;
        RunSeconds(0.2f);
        EXPECT_EQ(triggers, before + 1) << b.name;
        // All three pieces that can burn went out with the turn's end, so each is lit again at 2
        // apiece.
        EXPECT_EQ(albedo, 6.0f) << b.name;
    }
}

TEST_F(FlarePacts, PackedBrimstoneStrengthensOnlyThePlayersBurstsAndRollsNothing) {
    struct Case {
        const char* name;
        int level;
        bool players;
        float strength;
    };
    for (const Case& c : {Case{"level 1", 1, true, 1.5f}, Case{"level 4", 4, true, 1.9f},
                          Case{"the enemy's burst", 4, false, 1.0f}}) {
        Pact* pact = Add("PackedBrimstonePact", c.level);
        triggers = 0;
        random->PushValue(0.99f);
        BurstArgs args;
        // The casts give both branches of the conditional one common pointer type.
        args.Owner = c.players ? static_cast<Owner*>(player) : static_cast<Owner*>(enemy);
        args.Strength = 1.0f;
        EventManager::Burst.Raise(args);
        EXPECT_FLOAT_EQ(args.Strength, c.strength) << c.name;
        EXPECT_EQ(triggers, c.players ? 1 : 0) << c.name;
        EXPECT_EQ(random->Queued(), 1u) << c.name << ": no roll";
        manager->DestroyPact(pact);
        // Takes the unused roll out of the queue, so the next case again ends with exactly one
        // left.
        random->NextUInt();
    }
}

TEST_F(FlarePacts, PsychoglycerinPaysForEveryOpusABurstPushes) {
    struct Case {
        const char* name;
        int level;
        std::vector<float> rolls;
        float souls, rubedo;
    };
    const std::vector<Case> cases = {
        {"level 1, one Opus", 1, {}, 40.0f, 0.0f},
        {"level 4, a lucky roll", 4, {0.249f}, 70.0f, 1.0f},
        {"level 4, an unlucky roll", 4, {0.3f}, 70.0f, 0.0f},
    };
    int spot = 0;
    for (const Case& c : cases) {
        Pact* pact = Add("PsychoglycerinPact", c.level);
        souls = rubedo = 0.0f;
        triggers = 0;
        for (float roll : c.rolls) random->PushValue(roll);
        PostBurstArgs args;
        // One enemy piece, one plain piece of the player's and one Opus. Only the Opus pays, so
        // level 1 gives 40 once and not three times.
        args.Pieces = {MakePiece(Spot(spot++)), PlayerPiece(Spot(spot++)), PlayerPiece(Spot(spot++), true)};
        EventManager::PostBurst.Raise(args);
        EXPECT_EQ(souls, c.souls) << c.name;
        EXPECT_EQ(rubedo, c.rubedo) << c.name;
        EXPECT_EQ(random->Queued(), 0u) << c.name;
        EXPECT_EQ(triggers, 0) << "its icon never flashes";
        manager->DestroyPact(pact);
        for (const PieceRef& piece : args.Pieces)
            piece->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::BASE);
    }
    // An enemy burst pushing the Opus pays too.
    Add("PsychoglycerinPact", 2);
    souls = 0.0f;
    Piece* opus = PlayerPiece(Spot(spot++), true);
    // Here the generator makes a real burst just beside the Opus, and the two frames let it act,
    // in contrast to the records raised by hand above.
    generator->CreateBurst(opus->transform().Position() + glm::vec3(0.05f, 0, 0), 1.0f, enemy, 0.0f, nullptr);
    driver_->RunFrames(2);
    EXPECT_EQ(souls, 50.0f);
}

TEST_F(FlarePacts, InvoluntarySoulslaughterPaysForEnemyPiecesABurstStillCarries) {
    struct Case {
        const char* name;
        int level;
        bool players;
        bool pushed;
        float souls, albedo;  // beyond the elimination's own Souls
    };
    const std::vector<Case> cases = {
        {"pushed enemy piece", 1, false, true, 10.0f, 0.0f},
        {"level 4", 4, false, true, 50.0f, 2.0f},
        {"the player's own piece", 4, true, true, 0.0f, 0.0f},
        {"not pushed, or touched since", 4, false, false, 0.0f, 0.0f},
    };
    int spot = 0;
    for (const Case& c : cases) {
        Pact* pact = Add("InvoluntarySoulslaughterPact", c.level);
        triggers = 0;
        Piece* piece = c.players ? PlayerPiece(Spot(spot++)) : MakePiece(Spot(spot++));
        // The flag is set by hand in place of a real burst. It is what the pact goes by when the
        // piece is eliminated.
        piece->TurnData->AffectedByBurst = c.pushed;
        souls = albedo = 0.0f;
        piece->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::BASE);
        // The elimination itself pays 10 Souls in every case, also for the player's piece, and
        // that is taken off to leave the pact's share.
        EXPECT_EQ(souls - 10.0f, c.souls) << c.name;
        EXPECT_EQ(albedo, c.albedo) << c.name;
        EXPECT_EQ(triggers, c.souls > 0.0f ? 1 : 0) << c.name;
        manager->DestroyPact(pact);
    }
}

// Real bodies and real timers: a chain of touching pieces catches fire from one burning piece, and Burning Plague
// pays for each piece the flare lit.
TEST_F(FlarePacts, AFlareSpreadsFireAlongTouchingPieces) {
    Add("BurningPlaguePact", 1);
    // Two radii put neighbours edge to edge, 0.1 apart from centre to centre. The player's piece
    // is as near to the fire as the next one, so distance cannot be why it stays unlit.
    const float touching = 2.0f * PieceRadius;
    Piece* burning = MakePiece(glm::vec3(0.0f));
    Piece* next = MakePiece(glm::vec3(touching, 0, 0));
    Piece* nextButOne = MakePiece(glm::vec3(2.0f * touching, 0, 0));
    Piece* far = MakePiece(glm::vec3(0, 0, 0.5f));
    Piece* mine = PlayerPiece(glm::vec3(0, 0, -touching));
    Ignite(burning);
    // A plain burn takes 0.5 seconds and the flare comes after three times that, at 1.5. The
    // checks at 1.4 and 1.6 seconds lie on either side of it.
    RunSeconds(1.4f);
    EXPECT_FALSE(next->Parameters->IsIgnited) << "before the first flare";
    RunSeconds(0.2f);
    EXPECT_TRUE(next->Parameters->IsIgnited);
    EXPECT_TRUE(nextButOne->Parameters->IsIgnited) << "0.2 units off, inside a flare's 0.25";
    EXPECT_FALSE(far->Parameters->IsIgnited);
    EXPECT_FALSE(mine->Parameters->IsIgnited) << "a flare never reaches the player's pieces";
    // Two pieces were lit by the same flare, at 1 each, and the pact triggered once for the flare.
    EXPECT_EQ(albedo, 2.0f);
    EXPECT_EQ(triggers, 1);
}

// The sacrificed piece's own flare goes on: it lights a piece that only the widened range reaches.
TEST_F(FlarePacts, ASacrificedPiecesSecondFlareStillSpreadsWithTheWiderRange) {
    Add("UltimateSacrificePact", 1);  // +1: a second flare reaches 0.35
    // A PieceRef is held here because the piece is gone by the end, and the reference can then be
    // tested for that.
    const PieceRef burning = MakePiece(glm::vec3(0.0f));
    // At 0.3 it lies beyond the first flare's 0.25 and within the second one's 0.35.
    Piece* beyondPlain = MakePiece(glm::vec3(0.3f, 0, 0));
    Ignite(burning.Get());
    RunSeconds(1.6f);
    EXPECT_FALSE(beyondPlain->Parameters->IsIgnited) << "the first flare reaches 0.25";
    ASSERT_TRUE(burning);
    // The time is now 3.1 seconds, just past the second flare at 3.0.
    RunSeconds(1.5f);
    EXPECT_FALSE(burning) << "sacrificed, and gone";
    EXPECT_TRUE(beyondPlain->Parameters->IsIgnited) << "the second flare spread after its piece was sacrificed";
    EXPECT_EQ(albedo, 4.0f);
    EXPECT_EQ(LivePieces(), 1);
}
