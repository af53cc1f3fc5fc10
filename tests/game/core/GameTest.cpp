/*
 * Plays whole rounds of Game::TurnLoop in the MatchFixture scene and checks who takes a turn, when
 * the turn counts as active, what holds it open and how a round ends. A typical test sets the
 * pieces per round, starts the loop as a routine kept in `round`, and steps the driver until that
 * routine stops. The fixture's bus listeners append a record to `turns` at each turn's start and
 * end, and Sequence() turns those records into short strings to compare. Records pile up over a
 * test's rounds, so tests that play several rounds and read them clear `turns` in between.
 */
#include <stdexcept>

#include "MatchFixture.h"
#include "engine/core/Templates.h"
#include "game/board/Bolt.h"

using Seq = std::vector<std::string>;

// The sides alternate, player first, while both have pieces; a side without pieces is passed over.
// The "!" marks the player's last piece, even when enemy turns still follow: with 2 and 2, P2
// carries it and E2 after it does not.
TEST_F(MatchFixture, PieceCountsGiveTheTurnSequence) {
    struct Case {
        int player, enemy;
        Seq want;
    };
    const Case cases[] = {
        {3, 0, {"+P1", "-P1", "+P2", "-P2", "+P3!", "-P3!"}},
        {2, 2, {"+P1", "-P1", "+E1", "-E1", "+P2!", "-P2!", "+E2", "-E2"}},
        {0, 2, {"+E1", "-E1", "+E2", "-E2"}},
    };
    for (const auto& c : cases) {
        turns.clear();
        ASSERT_TRUE(PlayRound(c.player, c.enemy)) << c.player << "/" << c.enemy;
        EXPECT_EQ(Sequence(), c.want) << c.player << "/" << c.enemy;
        EXPECT_EQ(game->PlayerPiecesLeft, 0);
        EXPECT_EQ(game->EnemyPiecesLeft, 0);
        EXPECT_FALSE(game->GameActive()) << "the clean-up hides the content";
        EXPECT_FALSE(game->TurnActive);
        EXPECT_EQ(game->GameStateText, "");
    }
    // The three cases share one Game, so the level adds up across them: three rounds started,
    // level 3.
    EXPECT_EQ(game->Level, 3) << "one level per round started";
}

TEST_F(MatchFixture, ContentShowsOnlyDuringTheRoundAndStateTextFollowsTheTurn) {
    EXPECT_FALSE(content->ActiveSelf()) << "hidden when the game starts";
    std::vector<std::string> states;
    // Samples the content at the moment of the raise, so the content has to be visible before the
    // first TurnStarted goes out, not merely some time during the turn.
    EventManager::TurnStarted.Subscribe(engine::ListenerKey(&states), [&](TurnArgs&) {
        states.push_back(game->GameActive() ? "active" : "inactive");
    });
    // Holds the player's turn in PLACING for a few frames, so that the wait below can catch it
    // before the shot is released.
    shooter->delayFrames = 3;
    game->PlayerPiecesPerRound = 1;
    game->EnemyPiecesPerRound = 1;
    round = game->StartRoutine(game->TurnLoop());
    // Both conditions are needed: the player's state alone would not prove that TurnStarted has
    // been raised and recorded.
    ASSERT_TRUE(driver_->RunUntil([&] { return player->CurrentState == PlayerState::PLACING && !turns.empty(); }, 100));
    EXPECT_EQ(game->GameStateText, "PLAYER TURN");
    ASSERT_TRUE(driver_->RunUntil([&] { return game->GameStateText == "ENEMY TURN"; }, 200));
    ASSERT_TRUE(driver_->RunUntil([&] { return !round.IsRunning(); }, 200));
    EXPECT_EQ(states, (Seq{"active", "active"}));
}

// The loop looks at the piece counts again before each turn. Zeroing both from the first enemy
// TurnEnded therefore cuts a round of three turns a side down to one each.
TEST_F(MatchFixture, AnEnemyEndingTheRoundInTurnEndedStopsAtTheNextChoice) {
    EventManager::TurnEnded.Subscribe(engine::ListenerKey(enemy), [&](TurnArgs& a) {
        if (a.TurnOwner == enemy) game->PlayerPiecesLeft = game->EnemyPiecesLeft = 0;
    });
    ASSERT_TRUE(PlayRound(3, 3));
    EXPECT_EQ(Sequence(), (Seq{"+P1", "-P1", "+E1", "-E1"}));
    EXPECT_EQ(game->TurnNumber, 2) << "raised after the enemy turn, before the round ends";
}

// The listener asks for 3 pieces in one turn while 2 are left. The takes go 2 to 1 to 0 and stop
// there, and both fall into the single turn E1 instead of being spread over E1 and E2.
TEST_F(MatchFixture, TheEnemyTurnPlaysTheListenersPieceCountAndStopsAtZero) {
    std::vector<std::pair<double, int>> takes;  // time, count left after the take
    int last = -100;
    EventManager::TurnStarted.Subscribe(engine::ListenerKey(enemy), [&](TurnArgs& a) {
        if (a.TurnOwner == enemy) a.PieceCount = 3;
    });
    game->PlayerPiecesPerRound = 0;
    game->EnemyPiecesPerRound = 2;
    round = game->StartRoutine(game->TurnLoop());
    // Read after the start, so that filling the count from EnemyPiecesPerRound is not mistaken for
    // a take. This relies on the count being filled by the time StartRoutine returns; otherwise
    // the jump to 2 would show up as a third entry.
    last = game->EnemyPiecesLeft;
    ASSERT_TRUE(driver_->RunUntil(
        [&] {
            // The assignment inside the call both stores the new count in the pair and moves
            // `last` on, so one change is logged once.
            if (game->EnemyPiecesLeft != last) takes.emplace_back(engine::Time::TimeSinceStart(), last = game->EnemyPiecesLeft);
            return !round.IsRunning();
        },
        500));
    ASSERT_EQ(takes.size(), 2u);
    EXPECT_EQ(takes[0].second, 1);
    EXPECT_EQ(takes[1].second, 0);
    // A wait of 0.05 s can end only on a frame. With 0.02 s frames that is the third one, 0.06 s,
    // which lies between the two bounds; the 1e-6 absorbs rounding in the summed time.
    const double gap = takes[1].first - takes[0].first;
    EXPECT_GE(gap, 0.05 - 1e-6);
    EXPECT_LT(gap, 0.05 + 0.02 + 1e-6) << "one frame of slack at 0.02 s frames";
    EXPECT_EQ(Sequence(), (Seq{"+E1", "-E1"}));
}

// The listener empties the count after the turn has begun but still asks for 3 pieces. The turn
// has to test the count before its first take, and must still raise its end.
TEST_F(MatchFixture, AnEnemyCountEmptiedByAListenerIsNeverDrivenNegative) {
    EventManager::TurnStarted.Subscribe(engine::ListenerKey(enemy), [&](TurnArgs& a) {
        if (a.TurnOwner != enemy) return;
        a.PieceCount = 3;
        game->EnemyPiecesLeft = 0;
    });
    // Keeps the minimum over the whole round, because a count that dipped below zero and was reset
    // later would look right at the end.
    int lowest = 0;
    game->PlayerPiecesPerRound = 0;
    game->EnemyPiecesPerRound = 2;
    round = game->StartRoutine(game->TurnLoop());
    ASSERT_TRUE(driver_->RunUntil(
        [&] {
            lowest = std::min(lowest, game->EnemyPiecesLeft);
            return !round.IsRunning();
        },
        500));
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(Sequence(), (Seq{"+E1", "-E1"}));
}

TEST_F(MatchFixture, TurnActiveRunsFromTheReleaseUntilTheBoardSettles) {
    // The shot sets the pieces moving for a while.
    struct Sample {
        int64_t frame;
        bool active;
        PlayerState state;
    };
    // One sample for each time the predicate runs, kept with its frame number so that the active
    // span can be measured against the release afterwards.
    std::vector<Sample> samples;
    shooter->delayFrames = 2;
    game->PlayerPiecesPerRound = 1;
    game->EnemyPiecesPerRound = 1;
    round = game->StartRoutine(game->TurnLoop());
    bool scripted = false;
    ASSERT_TRUE(driver_->RunUntil(
        [&] {
            // The release frame is known only once it has happened, so the motion is scripted from
            // inside the predicate, once. With a release at frame R the board moves on R+1 to
            // R+10.
            if (!scripted && !shooter->releaseFrames.empty()) {
                const int64_t r = shooter->releaseFrames[0];
                for (int64_t f = r + 1; f <= r + 10; ++f) board->movingFrames.insert(f);
                scripted = true;
            }
            samples.push_back({engine::Time::FrameCount(), game->TurnActive, player->CurrentState});
            return !round.IsRunning();
        },
        500));
    ASSERT_EQ(shooter->releaseFrames.size(), 1u);
    const int64_t release = shooter->releaseFrames[0];
    // -1 means that no active sample was seen; the first check below then fails, as no release
    // happens on a negative frame.
    int64_t firstActive = -1, lastActive = -1;
    for (const auto& s : samples)
        if (s.active) {
            if (firstActive < 0) firstActive = s.frame;
            lastActive = s.frame;
        }
    EXPECT_EQ(firstActive, release) << "active from the end of the release frame";
    // The last scripted motion is on R+10, so the last active sample has to fall on R+11, R+12 or
    // R+13: the settle test needs a few still frames before it lets go.
    EXPECT_GT(lastActive, release + 10) << "still active while the pieces move";
    EXPECT_LE(lastActive, release + 13) << "inactive once the board has settled";
    // These flags were taken by the fixture's listeners during the raises themselves, so they show
    // the state that a listener sees, which the samples above cannot.
    for (const auto& t : turns) EXPECT_FALSE(t.turnActive) << "never active at a turn's start or end";
}

TEST_F(MatchFixture, TheSettleTestWaitsForEveryPendingCounterAndLiveBolts) {
    // Each blocker holds the turn while set; cleared on a known frame, the turn ends only after it.
    struct Case {
        const char* name;
        std::function<void(int)> set;  // 1 blocks, 0 releases
    };
    // The live bolt case differs from the counters: its entry stays in the list after Destroy, so
    // the turn can end only if the settle test looks at the bolt behind the entry and not at the
    // list's size.
    const Case cases[] = {
        {"burst", [&](int v) { generator->ImpendingBursts = v; }},
        {"summon", [&](int v) { generator->ImpendingSummons = v; }},
        {"pulse", [&](int v) { generator->ImpendingPulses = v; }},
        {"moving board", [&](int v) { board->movingAlways = v != 0; }},
        {"live bolt", [&](int v) {
             if (v) generator->BoardBolts.emplace_back(scene().CreateObject("Bolt")->AddComponent<Bolt>());
             else generator->BoardBolts.front()->Destroy();  // gone, yet still listed
         }},
    };
    for (const auto& c : cases) {
        turns.clear();
        // Set before the round starts, so the blocker is already in place when the shot is
        // released and the settle test first runs.
        c.set(1);
        game->PlayerPiecesPerRound = 1;
        game->EnemyPiecesPerRound = 0;
        round = game->StartRoutine(game->TurnLoop());
        // Long enough for the shooter, which waits one frame by default, to release the shot.
        // TurnActive being true afterwards shows that the turn is past the shot and held by the
        // blocker, not still waiting for the player.
        driver_->RunFrames(60);
        EXPECT_TRUE(game->TurnActive) << c.name;
        EXPECT_EQ(turns.size(), 1u) << c.name << ": the turn has not ended";
        c.set(0);
        ASSERT_TRUE(driver_->RunUntil([&] { return !round.IsRunning(); }, 200)) << c.name;
        EXPECT_EQ(Sequence(), (Seq{"+P1!", "-P1!"})) << c.name;
    }
    // A bolt entry that reads as none (its bolt is gone) holds nothing.
    turns.clear();
    generator->BoardBolts.emplace_back();
    // The small frame budget turns a turn held by the empty entry into a prompt failure.
    ASSERT_TRUE(PlayRound(1, 0, 200));
    EXPECT_TRUE(generator->BoardBolts.empty()) << "the clean-up clears the generator";
}

TEST_F(MatchFixture, MovementAtTheSecondFrameEndSendsTheTestBack) {
    // A still board: the shot's routine ends at the end of the release frame R, the settle test passes there, and
    // the two frame ends waited for are those of R+1 and R+2.
    ASSERT_TRUE(PlayRound(1, 0));
    // A round of one player piece leaves exactly two records, so turns[1] is the end of the turn.
    // The baseline is the number of frames from release to end on a board that never moves.
    const int64_t baseline = turns[1].frame - shooter->releaseFrames[0];
    // Motion for one frame at each offset from the release: only motion still showing at the second frame end
    // sends the turn back to testing; the turn then ends once the board has again stayed still.
    std::vector<int64_t> delayedBy;
    // Offsets from the baseline on are left out, since the turn has ended by then. The expected
    // result needs a baseline of at least 3, or offset 2 would not be tried.
    for (int64_t offset = 1; offset < baseline; ++offset) {
        turns.clear();
        // Without this the wait below would be met at once by the previous round's release, and
        // the motion would be placed relative to the wrong frame.
        shooter->releaseFrames.clear();
        game->PlayerPiecesPerRound = 1;
        game->EnemyPiecesPerRound = 0;
        // Started by hand and not through PlayRound, because the motion has to be scripted between
        // the release and the end of the turn.
        round = game->StartRoutine(game->TurnLoop());
        ASSERT_TRUE(driver_->RunUntil([&] { return !shooter->releaseFrames.empty(); }, 200));
        board->movingFrames = {shooter->releaseFrames[0] + offset};
        ASSERT_TRUE(driver_->RunUntil([&] { return !round.IsRunning(); }, 200));
        if (turns[1].frame - shooter->releaseFrames[0] > baseline) delayedBy.push_back(offset);
        board->movingFrames.clear();
    }
    // Motion on R+1 is over by the second frame end and goes unnoticed; motion on R+2 is seen
    // there and costs extra frames.
    EXPECT_EQ(delayedBy, (std::vector<int64_t>{2}));
}

// The test function is asked while the round is played, and an empty one counts as no. The
// recording generator hands back an empty handle, so the round must also get to its end without an
// aura object.
TEST_F(MatchFixture, ARitualAuraOnlyWithARitualSourcePact) {
    struct Case {
        const char* name;
        std::function<bool()> test;
        size_t want;
    };
    const Case cases[] = {
        {"no pact manager", nullptr, 0},
        {"no ritual source pact", [] { return false; }, 0},
        {"a ritual source pact", [] { return true; }, 1},
    };
    for (const auto& c : cases) {
        // The generator lives through all three cases, so calls from an earlier one would
        // otherwise be counted again.
        generator->ritualCalls.clear();
        game->SetRitualSourceTest(c.test);
        ASSERT_TRUE(PlayRound(1, 0));
        ASSERT_EQ(generator->ritualCalls.size(), c.want) << c.name;
        if (c.want) {
            EXPECT_EQ(generator->ritualCalls[0].piece, nullptr);
            EXPECT_EQ(generator->ritualCalls[0].radius, 4.0f);
            EXPECT_TRUE(generator->ritualCalls[0].setLocation);
        }
    }
}

// The two sides treat a throwing listener differently. The player's raises are guarded: the error
// is logged and the turn goes on. The enemy's TurnStarted is not, so the exception leaves the loop
// and ends its routine.
TEST_F(MatchFixture, APlayerTurnListenersThrowIsLoggedTheEnemysEndsTheRound) {
    std::vector<std::string> errors;
    int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string& m, const std::string&) {
        // Only the guarded raises' errors: the scene has no Opus template, which is logged too.
        if (level == engine::LogLevel::Error && m.rfind("Error in ", 0) == 0) errors.push_back(m);
    });
    EventManager::TurnStarted.Subscribe(engine::ListenerKey(&errors), [&](TurnArgs& a) {
        throw engine::EngineError(a.TurnOwner == player ? "player side" : "enemy side");
    });
    // A standard exception here and an EngineError above, so the guard is shown to handle both
    // kinds.
    EventManager::TurnEnded.Subscribe(engine::ListenerKey(&errors), [&](TurnArgs& a) {
        if (a.TurnOwner == player) throw std::runtime_error("after the shot");
    });
    game->PlayerPiecesPerRound = 1;
    game->EnemyPiecesPerRound = 1;
    round = game->StartRoutine(game->TurnLoop());
    // The result is not asserted here: a failed ASSERT would leave the test with a log callback
    // still holding a reference to the local `errors`. The routine is checked after the callback
    // is gone.
    driver_->RunUntil([&] { return !round.IsRunning(); }, 500);
    engine::Log::RemoveCallback(id);
    EXPECT_FALSE(round.IsRunning()) << "the enemy turn's throw ended the round's routine";
    ASSERT_GE(errors.size(), 2u);
    // rfind with position 0 is a prefix test, so whatever the log adds after the listener's
    // message does not matter.
    EXPECT_EQ(errors[0].rfind("Error in TURN STARTED: player side ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("Error in TURN ENDED: after the shot ", 0), 0u) << errors[1];
    EXPECT_EQ(game->PlayerPiecesLeft, 0) << "the player turn went on to its end";
    EXPECT_EQ(game->EnemyPiecesLeft, 1) << "the enemy turn stopped at its first raise";
    EXPECT_TRUE(game->GameActive()) << "no clean-up ran";
}

namespace {

// Writes its name to a shared log when run, calls an optional hook, then waits a frame. Run is
// static and takes its arguments by value, so the coroutine keeps its own copies and does not read
// the object again; the log itself has to outlive it and must be set beforehand.
struct ScriptedRoutine : IRoutine {
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> onRun;
    engine::Routine Routine() override { return Run(name, log, onRun); }
    static engine::Routine Run(std::string name, std::vector<std::string>* log, std::function<void()> onRun) {
        log->push_back(name);
        if (onRun) onRun();
        co_await engine::NextFrame();
    }
};

}  // namespace

// EVERY types run in both sides' turns, OWNER types only in their owner's, and routines of one
// phase run in the order they were registered.
TEST_F(MatchFixture, TurnRoutinesRunByTypeAndOwnerAndSkipThoseUnregisteredMidWalk) {
    std::vector<std::string> log;
    ScriptedRoutine everyStart, playerStart, enemyEnd, dropped, late;
    everyStart.name = "every-start";
    playerStart.name = "player-start";
    enemyEnd.name = "enemy-end";
    dropped.name = "dropped";
    late.name = "late";
    for (auto* r : {&everyStart, &playerStart, &enemyEnd, &dropped, &late}) r->log = &log;
    // Unregisters one later in the walk and registers a new one: neither runs in this walk.
    everyStart.onRun = [&] {
        // The hook runs again at the enemy's turn; the check limits the swap to the first time,
        // when `dropped` is still registered.
        if (game->IsTurnRoutineRegistered(&dropped)) {
            game->UnregisterTurnRoutine(&dropped);
            game->RegisterTurnRoutine(&late, RoutineData{nullptr, RoutineType::EVERY_TURN_END});
        }
    };
    game->RegisterTurnRoutine(&everyStart, RoutineData{nullptr, RoutineType::EVERY_TURN_START});
    game->RegisterTurnRoutine(&playerStart, RoutineData{player, RoutineType::OWNER_TURN_START});
    game->RegisterTurnRoutine(&enemyEnd, RoutineData{enemy, RoutineType::OWNER_TURN_END});
    game->RegisterTurnRoutine(&dropped, RoutineData{nullptr, RoutineType::EVERY_TURN_START});
    // A routine can be registered once. Had this replaced or joined the first entry,
    // "player-start" would appear in the log at the end of the enemy's turn.
    game->RegisterTurnRoutine(&playerStart, RoutineData{enemy, RoutineType::OWNER_TURN_END});  // refused
    game->UnregisterTurnRoutine(&late);  // not registered: nothing happens

    EXPECT_TRUE(PlayRound(1, 1)) << ::testing::PrintToString(log) << ::testing::PrintToString(Sequence());
    // Player turn: every-start and player-start at its start, then late, registered moments
    // before, at its end. Enemy turn: every-start, then enemy-end and late.
    EXPECT_EQ(log, (Seq{"every-start", "player-start", "late", "every-start", "enemy-end", "late"}));
    // The game outlives these locals, so their entries have to go before the test returns.
    // `dropped` has already been removed by the hook.
    for (auto* r : {&everyStart, &playerStart, &enemyEnd, &late}) game->UnregisterTurnRoutine(r);
}

namespace {
// A turn routine that is a scene object, so that a new one can be built where a destroyed one was.
struct ObjectRoutine : engine::Object, IRoutine {
    std::vector<std::string>* log = nullptr;
    std::string name;
    engine::Routine Routine() override { return ScriptedRoutine::Run(name, log, nullptr); }
};
}  // namespace

TEST_F(MatchFixture, ATurnRoutineBuiltWhereADestroyedOneWasRunsAndTheDeadEntryIsDropped) {
    std::vector<std::string> log;
    // Fixed storage of the right size and alignment makes both objects share one address for
    // certain, which two heap allocations would not.
    alignas(ObjectRoutine) unsigned char storage[sizeof(ObjectRoutine)];
    auto* first = new (storage) ObjectRoutine();
    first->log = &log;
    first->name = "first";
    game->RegisterTurnRoutine(first, RoutineData{nullptr, RoutineType::EVERY_TURN_START});
    first->~ObjectRoutine();  // destroyed without unregistering

    auto* second = new (storage) ObjectRoutine();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first)) << "the same address";
    second->log = &log;
    second->name = "second";
    EXPECT_FALSE(game->IsTurnRoutineRegistered(second)) << "the dead entry is not the new routine";
    // If entries were told apart by address alone, the dead one would pass for this routine and
    // the registration would be refused as a duplicate.
    game->RegisterTurnRoutine(second, RoutineData{nullptr, RoutineType::EVERY_TURN_START});
    EXPECT_TRUE(game->IsTurnRoutineRegistered(second));

    ASSERT_TRUE(PlayRound(1, 0));
    EXPECT_EQ(log, (Seq{"second"}));
    // Placement new has no matching delete, so the destructor is called by hand. The entry is left
    // behind on purpose, and the next round must skip it.
    second->~ObjectRoutine();  // destroyed without unregistering, too
    ASSERT_TRUE(PlayRound(1, 0));
    EXPECT_EQ(log, (Seq{"second"})) << "a destroyed routine never runs";
}

TEST_F(MatchFixture, AnOpusTemplateWithoutAPieceIsLoggedAndTheTurnGoesOn) {
    const std::string bare = "Tests/OpusWithoutAPiece";
    engine::Templates::Register(bare, [](engine::Transform* parent) {
        return engine::Scene::Current()->CreateObject("Bare", parent);
    });
    std::vector<std::string> errors;
    const int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string& message, const std::string&) {
        if (level == engine::LogLevel::Error) errors.push_back(message);
    });
    shooter->SetEnabled(false);  // nobody releases a shot: the turn must not wait for one
    player->PiecePrefab = bare;
    // Kept in a variable so that the callback and the template are removed before any check can
    // leave the test.
    const bool ended = PlayRound(2, 0, 200);
    engine::Log::RemoveCallback(id);
    engine::Templates::Unregister(bare);
    EXPECT_TRUE(ended) << "the player's turns are skipped, not held";
    // The skipped turns still raise both events and use up their pieces, so numbering and the
    // last-turn mark come out as in a normal round.
    EXPECT_EQ(Sequence(), (Seq{"+P1", "-P1", "+P2!", "-P2!"}));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("has no piece"), std::string::npos) << errors[0];
    EXPECT_EQ(scene().Find("Bare"), nullptr) << "the stray object is not left on the board";
}
