// The point, gold, status, round and chance pacts' own cases: what each pays, for what, and when it holds back.
#include <string>
#include <vector>

#include "game/core/PieceParameters.h"
#include "game/pacts/AbilityTag.h"
#include "tests/game/pacts/PactBench.h"

// The helpers raise the game's events by hand, so a test chooses the order of shots, eliminations
// and turns without playing a match. The results are read from the bench's tallies (gold, souls,
// albedo, rubedo, triggers), which the tests set back to zero where they need a fresh sum.
class PointPacts : public PactBench {
protected:
    // Pieces taken straight from MakePiece play the other side in these tests; this one is handed
    // to the player, which the pacts that tell the two sides apart depend on.
    Piece* PlayerPiece(const glm::vec3& pos, bool opus = false) {
        Piece* piece = MakePiece(pos, opus);
        piece->Parameters->Owner = player;
        return piece;
    }
    // Nine spots to a row, 0.15 apart, so pieces made at different indices don't share a place:
    // Spot(10) has column 1 and row 1, which gives x = -0.45 and z = -0.45.
    static glm::vec3 Spot(int i) { return glm::vec3(-0.6f + 0.15f * float(i % 9), 0.0f, -0.6f + 0.15f * float(i / 9)); }
    static void Fire(Piece* piece) {
        PieceFiredArgs args;
        args.Piece = piece;
        EventManager::PieceFired.Raise(args);
        // FiredEver is set after the event, so the listeners still see the value from before this
        // shot while they handle it.
        piece->TurnData->FiredEver = true;
    }
    static void Eliminated(Piece* piece) {
        PieceEliminatedArgs args;
        args.Piece = piece;
        EventManager::PieceEliminated.Raise(args);
    }
    static void PostEliminated(Piece* piece) {
        PostEliminatedArgs args;
        args.Piece = piece;
        EventManager::PostEliminated.Raise(args);
    }
    // Sets the board's motion and the active turn together. GameStarted becomes true even for
    // Moving(false), so a test that wants the time between rounds clears it itself.
    void Moving(bool on) {
        motionBoard->moving = on;
        game->TurnActive = on;
        run->GameStarted = true;
    }
    // Turns seconds into frames of 0.02 s. Adding 0.5 before the cast rounds to the nearest frame,
    // since a quotient just below a whole number would otherwise lose one: 4.1 s gives 205 frames.
    void RunSeconds(float seconds) { driver_->RunFrames(int(seconds / 0.02f + 0.5f)); }
    void EndTurn(bool playerTurn, bool last) {
        TurnArgs args = Turn(playerTurn);
        args.LastTurn = last;
        EventManager::TurnEnded.Raise(args);
    }
    // The default count of 1 stands for the first turn of a round, which is what the Codex Gigas
    // case turns on.
    void StartTurn(bool playerTurn, int count = 1) {
        TurnArgs args = Turn(playerTurn);
        args.TurnCount = count;
        EventManager::TurnStarted.Raise(args);
    }
};

TEST_F(PointPacts, CodexGigasPaysForTwiceTheGoalAndOtherwiseTakesAShotFromTheNextRound) {
    Add("CodexGigasPact");
    struct Case {
        std::int64_t score, goal;
        float gold;
        int shotsLost;
    };
    // 2000 is exactly twice 1000 and pays, while 1990 falls short and costs a shot. A goal of 0
    // counts as missed even with a score of 5000, and 3500 earns the same 10 gold as 2000, so the
    // pay doesn't grow with the score.
    for (const Case& c : {Case{2000, 1000, 10, 0}, Case{1990, 1000, 0, 1}, Case{5000, 0, 0, 1}, Case{3500, 1000, 10, 0}}) {
        SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.goal));
        gold = 0.0f;
        RoundEndedArgs end;
        end.ScoreGained = c.score;
        end.ScoreToAttain = c.goal;
        EventManager::RoundEnded.Raise(end);
        EXPECT_EQ(gold, c.gold);
        // The shots are set to 5 after the round's end was raised, so a loss seen below must have
        // been taken at a turn's start.
        game->PlayerPiecesLeft = 5;
        // After a missed goal the count runs 5, 4, 4 over these three starts: turn 2 leaves the
        // debt open, the first turn 1 takes a shot, and the second finds nothing owed.
        StartTurn(true, 2);
        EXPECT_EQ(game->PlayerPiecesLeft, 5) << "only the round's first turn";
        StartTurn(true, 1);
        StartTurn(true, 1);
        EXPECT_EQ(game->PlayerPiecesLeft, 5 - c.shotsLost) << "once";
    }
    EXPECT_EQ(triggers, 0);
}

TEST_F(PointPacts, DyingWishPaysPerTurnPlayedAndAtLevelFourAnAlbedo) {
    struct Case {
        int level, turn;
        float souls, albedo;
    };
    int i = 0;
    // The Souls follow the turns before the current one: level 2 on turn 3 pays 2 × 15 = 30, and
    // level 4 on turn 4 pays 3 × 25 = 75. On turn 1 that makes 0, though level 4 still gives its
    // Albedo.
    for (const Case& c : {Case{1, 1, 0, 0}, Case{1, 2, 10, 0}, Case{2, 3, 30, 0}, Case{3, 2, 20, 0}, Case{4, 1, 0, 1},
                          Case{4, 4, 75, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " turn " + std::to_string(c.turn));
        Pact* pact = Add("DyingWishPact", c.level);
        souls = albedo = 0.0f;
        triggers = 0;
        game->TurnNumber = c.turn;
        PostEliminated(PlayerPiece(Spot(i++)));  // anyone's pieces
        EXPECT_EQ(souls, c.souls);
        EXPECT_EQ(albedo, c.albedo);
        // The pact triggers once even where it pays nothing, as at level 1 on turn 1.
        EXPECT_EQ(triggers, 1);
        // The pact goes before the next case adds its own, or two Dying Wishes would answer the
        // same elimination.
        manager->DestroyPact(pact);
    }
}

TEST_F(PointPacts, BloodlustAndEgoBrainSurgeOnTheFifthEliminationAtMostEveryFourSeconds) {
    Add("BloodlustPact");
    Add("EgoBrainPact");
    Piece* opus = PlayerPiece(Spot(0), true);
    Piece* target = MakePiece(Spot(1));
    for (int i = 0; i < 4; ++i) Eliminated(target);
    // Bloodlust acts on the fired Opus, so the shot has to be announced before the fifth
    // elimination.
    Fire(opus);
    driver_->RunFrames(2);
    EXPECT_EQ(albedo, 0.0f) << "four eliminations are not enough";
    Eliminated(target);
    driver_->RunFrames(1);
    EXPECT_EQ(albedo, 10.0f) << "the fifth sends the Opus through one feverish charge, and Ego Brain pays for it";
    // The charge is gone again by now. Ego Brain is paid for the moment a piece becomes feverish,
    // so the 10 Albedo stay although no charge is left.
    EXPECT_EQ(opus->Parameters->Charges(PieceStatus::FEVERISH), 0);
    // Six more are enough for another surge, but they fall inside the cooldown. The 3.5 s and 1.0
    // s that follow end on either side of the four-second mark.
    for (int i = 0; i < 6; ++i) Eliminated(target);
    RunSeconds(3.5f);
    EXPECT_EQ(albedo, 10.0f) << "the cooldown holds";
    RunSeconds(1.0f);
    EXPECT_EQ(albedo, 20.0f) << "eliminations during the cooldown set it off when it ends";
    EXPECT_EQ(triggers, 2) << "Ego Brain's, not Bloodlust's";

    // Two charges given at once take the piece from 0 to 2 and pay a single 10. The next charge
    // takes it from 2 to 3 and pays nothing.
    opus->Parameters->AddStatusInstance(PieceStatus::FEVERISH, 2);
    EXPECT_EQ(albedo, 30.0f);
    opus->Parameters->AddStatusInstance(PieceStatus::FEVERISH, 1);
    MakePiece(Spot(2))->Parameters->AddStatusInstance(PieceStatus::FEVERISH, 1);
    EXPECT_EQ(albedo, 30.0f) << "only a player's piece going from none to some";
}

TEST_F(PointPacts, BoilingFlaskAndEsotericistPayForTimeInMotion) {
    Add("BoilingFlaskPact", 4);
    Add("EsotericistPact");
    Piece* enemyShot = MakePiece(Spot(0));
    Moving(true);
    Fire(enemyShot);  // the flask takes any shot; Esotericist only the player's
    // 4.1 s holds two full periods of 2 s, so the flask pays 2 × 6 = 12. The extra 0.1 s keeps the
    // result clear of the frame on which the second period ends.
    RunSeconds(4.1f);
    EXPECT_EQ(albedo, 12.0f) << "6 Albedo per 2 s at level 4";
    EXPECT_EQ(rubedo, 0.0f);
    Fire(PlayerPiece(Spot(1)));
    // Esotericist's time is split in two around the pause: 2.0 s here and 2.1 s once the turn is
    // active again, 4.1 s in all for one Rubedo.
    RunSeconds(2.0f);
    game->TurnActive = false;  // Esotericist's count holds while no shot is active; the flask's runs on
    RunSeconds(3.0f);
    game->TurnActive = true;
    RunSeconds(2.1f);
    EXPECT_EQ(rubedo, 1.0f);
    run->GameStarted = false;
    // The flask kept paying through the pause, so its sum is taken here instead of being worked
    // out. The board still moves, which leaves GameStarted as the one thing that stops it.
    const float before = albedo;
    RunSeconds(3.0f);
    EXPECT_EQ(albedo, before) << "the flask waits between rounds";
}

TEST_F(PointPacts, FleshTransfusionGuidanceAndUnholyResurrectionCountOnlyOtherPieces) {
    Add("FleshTransfusionPact");
    Add("GuidancePact", 2);
    Pact* resurrection = Add("UnholyResurrectionPact");
    int refreshes = 0;
    resurrection->OnTriggered.Subscribe(engine::ListenerKey(this, 5), [&] { ++refreshes; });
    Piece* mine = PlayerPiece(Spot(0));
    Piece* theirs = MakePiece(Spot(1));
    for (int i = 0; i < 9; ++i) Eliminated(theirs);
    // This is the tenth elimination in all but the player's own piece, so the count of the others
    // stays at nine and no refresh comes.
    Eliminated(mine);
    EXPECT_EQ(albedo, 1.0f) << "the fifth of theirs; the ninth is not the tenth";
    EXPECT_EQ(refreshes, 0);
    RaiseRoundStarted();
    Eliminated(theirs);
    EXPECT_EQ(refreshes, 0) << "nine in one round and one in the next";
    // With the one just after the round's start this makes 20 in the new round, hence a refresh at
    // 10 and another at 20. The nine from the round before add nothing to them.
    for (int i = 0; i < 19; ++i) Eliminated(theirs);
    EXPECT_EQ(refreshes, 2) << "the tenth and the twentieth";
    EXPECT_EQ(albedo, 5.0f);

    PostEliminated(mine);
    PostEliminated(theirs);
    // Two pieces are gone but 25 Souls were paid once: the player's own piece earns nothing.
    EXPECT_EQ(souls, 25.0f);
}

TEST_F(PointPacts, FrozenOverCountsTheOtherRarePacts) {
    Add("FrozenOverPact");
    Add("CodexGigasPact");       // rare
    Add("EsotericistPact");      // rare
    Add("GuidancePact");         // common
    Add("SimurghPact");          // legendary
    RaiseRoundStarted();
    // Two other rare pacts at 2 Rubedo apiece make 4. The common and the legendary one add
    // nothing, and neither does Frozen Over itself.
    EXPECT_EQ(rubedo, 4.0f);
    EXPECT_EQ(triggers, 1);
}

TEST_F(PointPacts, InsanitySacrificesTheNonGenericPactsOnceAndPaysForThemEveryRound) {
    Add("SimurghPact");
    Add("BonfirePact");
    Add("LeviathanPact");
    Add("GuidancePact");
    Add("DyingWishPact");
    int removed = 0;
    EventManager::PactRemoved.Subscribe(engine::ListenerKey(this, 6), [&](Pact&) { ++removed; });
    // The sacrifice happens while Insanity is being added, so the listener above has to be
    // subscribed before this line to count the three removals.
    Pact* insanity = Add("InsanityPact");
    EXPECT_EQ(removed, 3);
    std::vector<std::string> left;
    for (const Pact* pact : manager->RegisteredPacts) left.push_back(pact->PactName);
    // The generic pacts keep their places in the list and Insanity follows them.
    EXPECT_EQ(left, (std::vector<std::string>{"Guidance", "Dying Wish", "Insanity"}));
    triggers = 0;
    RaiseRoundStarted();
    RaiseRoundStarted();
    // Three pacts were sacrificed, so each of the two rounds pays 3.
    EXPECT_EQ(rubedo, 6.0f);

    // Set aside and given back, it sacrifices nothing more and keeps its count.
    insanity->UnregisterPact();
    // Bonfire arrives while Insanity is set aside. A second sacrifice on its return would raise
    // the removals to 4, and a new count would change the 3 Rubedo below.
    Add("BonfirePact");
    insanity->RegisterPact(player);
    EXPECT_EQ(removed, 3);
    rubedo = 0.0f;
    RaiseRoundStarted();
    EXPECT_EQ(rubedo, 3.0f);
    // The event is static and outlives this test, while the listener refers to the local counter,
    // so it has to be taken off before the function returns.
    EventManager::PactRemoved.Unsubscribe(engine::ListenerKey(this, 6));
}

TEST_F(PointPacts, InsanityOnAContinuedRunSacrificesNothingAgain) {
    // The saved run gives the pacts back in their order: the non-generic ones bought after Insanity come after it.
    manager->RestoringRun = true;
    Add("GuidancePact");
    Add("InsanityPact");
    Add("SimurghPact");
    manager->RestoringRun = false;
    EXPECT_EQ(manager->RegisteredPacts.size(), 3u);

    // The second half starts from an empty manager, so the count taken below can come from Bonfire
    // alone.
    manager->DestroyAllPacts();
    // The flag has to be up before Insanity is added, since that is when it decides whether to
    // sacrifice.
    manager->RestoringRun = true;
    Add("BonfirePact");  // before it only when it came back from a censor after the sacrifice
    Add("InsanityPact");
    manager->RestoringRun = false;
    EXPECT_EQ(manager->RegisteredPacts.size(), 2u) << "the restore never destroys a saved pact";
    rubedo = 0.0f;
    RaiseRoundStarted();
    EXPECT_EQ(rubedo, 1.0f) << "the count is taken again from the pacts before it";
}

TEST_F(PointPacts, InsanityWithOnlyGenericPactsPaysNothingButStillTriggers) {
    Add("GuidancePact");
    Add("InsanityPact");
    EXPECT_EQ(manager->RegisteredPacts.size(), 2u);
    RaiseRoundStarted();
    EXPECT_EQ(rubedo, 0.0f);
    // With a count of 0 the payment is empty, yet the round's start still counts as one trigger.
    EXPECT_EQ(triggers, 1);
}

TEST_F(PointPacts, RaptureAndVesselOfGreedPayAtTheEndOfTheLastTurn) {
    Add("RapturePact");
    Add("VesselOfGreedPact");
    points->AddCoins(37);
    // Each of these two ends lacks one condition: the first is the player's but not the last turn,
    // the second is the last but the enemy's.
    EndTurn(true, false);
    EndTurn(false, true);
    EXPECT_EQ(albedo, 0.0f);
    EXPECT_EQ(rubedo, 0.0f);
    EndTurn(true, true);
    // Half of the 37 coins is 18.5, rounded down to 18.
    EXPECT_EQ(albedo, 18.0f);
    EXPECT_EQ(rubedo, 5.0f) << "no enemy piece is left";
    EXPECT_EQ(points->CoinCount, 37) << "the gold is not spent";
    MakePiece(Spot(0));
    EndTurn(true, true);
    EXPECT_EQ(rubedo, 5.0f) << "one enemy piece left";
    // The same 37 coins pay 18 again, which brings the sum to 36; the enemy piece matters to the
    // Rubedo alone.
    EXPECT_EQ(albedo, 36.0f);
}

TEST_F(PointPacts, SkinPyramidTradesFortyAlbedoForARubedoOnceAPlayerTurn) {
    Add("SkinPyramidPact");
    // The pact reads and spends the screen's own AlbedoCount, so the test sets that field
    // directly. 39 is one short of the price.
    points->AlbedoCount = 39.0f;
    StartTurn(true);
    EXPECT_EQ(rubedo, 0.0f);
    points->AlbedoCount = 40.0f;
    StartTurn(false);
    EXPECT_EQ(rubedo, 0.0f) << "only the player's turns";
    StartTurn(true);
    EXPECT_EQ(rubedo, 1.0f);
    // 40 less 40 would leave 0, but the count doesn't go below 1.
    EXPECT_EQ(points->AlbedoCount, 1.0f) << "the Albedo's floor";
    points->AlbedoCount = 120.0f;
    StartTurn(true);
    // 120 would cover three trades, yet one is made: 120 - 40 = 80.
    EXPECT_EQ(points->AlbedoCount, 80.0f) << "one trade a turn";
}

TEST_F(PointPacts, LoadedDiceRollsTwiceForEveryChance) {
    Add("LoadedDicePact");
    struct Case {
        ChanceType type;
        float first, second;
        bool passes;
    };
    // At a chance of 0.5 a draw below it passes. A POSITIVE chance needs one passing draw of the
    // two, so 0.9 then 0.1 succeeds; a NEGATIVE one needs both, so 0.1 then 0.9 fails and 0.2 then
    // 0.3 holds.
    for (const Case& c : {Case{ChanceType::POSITIVE, 0.9f, 0.1f, true}, Case{ChanceType::POSITIVE, 0.9f, 0.6f, false},
                          Case{ChanceType::NEGATIVE, 0.1f, 0.9f, false}, Case{ChanceType::NEGATIVE, 0.2f, 0.3f, true}}) {
        random->PushValue(c.first);
        random->PushValue(c.second);
        EXPECT_EQ(resources->PercentageChance(c.type, 0.5f), c.passes) << c.first << " then " << c.second;
        EXPECT_EQ(random->Queued(), 0u) << "both draws are made";
    }
    // Each of the four chances counts as one trigger, whether it passed or not.
    EXPECT_EQ(triggers, 4);
}

TEST_F(PointPacts, PandorasBoxDrawsAPrizeAndLoadedDiceTiltsIt) {
    Add("PandorasBoxPact");
    struct Case {
        bool loaded;
        float draw;
        float souls, albedo, rubedo;
    };
    // The same draw appears with and without the dice: 0.41 pays nothing plain and 20 Souls
    // loaded, 0.98 rises from 2 Albedo to a Rubedo. Loaded 0.4 still pays nothing, which puts the
    // edge of the lowest prize between 0.4 and 0.41.
    const std::vector<Case> cases = {{false, 0.41f, 0, 0, 0}, {true, 0.41f, 20, 0, 0}, {false, 0.98f, 0, 2, 0},
                                     {true, 0.98f, 0, 0, 1},  {false, 0.995f, 0, 0, 1}, {true, 0.4f, 0, 0, 0}};
    Pact* dice = nullptr;
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loaded ? "loaded " : "plain ") + std::to_string(c.draw));
        // The dice come and go as the cases alternate. Clearing the pointer after the destroy lets
        // the next loaded case add a new pact instead of relying on one that is gone.
        if (c.loaded && !dice) dice = Add("LoadedDicePact");
        if (!c.loaded && dice) {
            manager->DestroyPact(dice);
            dice = nullptr;
        }
        souls = albedo = rubedo = 0.0f;
        Piece* piece = MakePiece(Spot(i++));
        random->PushValue(c.draw);
        PostEliminated(piece);
        // One value was queued and one was used, so the box makes a single draw even with the dice
        // present.
        EXPECT_EQ(random->Queued(), 0u);
        EXPECT_EQ(souls, c.souls);
        EXPECT_EQ(albedo, c.albedo);
        EXPECT_EQ(rubedo, c.rubedo);
    }
    Piece* envied = MakePiece(Spot(i));
    envied->TurnData->LastContactMethod = PieceContactMethod::ENVY;
    // The dice are still held from the last case, where 0.98 was already worth a Rubedo, so 0.99
    // would win a prize if it were drawn.
    random->PushValue(0.99f);
    PostEliminated(envied);
    EXPECT_EQ(random->Queued(), 1u) << "no draw after an envy contact";
}
