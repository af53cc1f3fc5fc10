/*
 * Runs coroutines on a component and checks the frame on which each wait lets go, how exceptions
 * travel, and what stops a routine. Starting a routine runs it at once up to its first wait; after
 * that it moves on only as the driver runs frames. Runner's routines write "text@frame" marks into
 * a log, so one comparison covers both order and timing.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::string> log;
    bool flag = false;
    // Has to be set before AwaitsHandle is started, since that routine reads it straight away.
    RoutineHandle other;

    void Mark(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::FrameCount())); }

    Routine Seconds(float s) {
        Mark("begin");
        co_await WaitForSeconds(s);
        Mark("end");
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        Mark("real");
    }
    Routine EndOfFrameTwice() {
        co_await WaitForEndOfFrame();
        Mark("eof1");
        co_await WaitForEndOfFrame();
        Mark("eof2");
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        Mark("until");
    }
    Routine Inner() {
        Mark("inner");
        co_await NextFrame();
        Mark("inner-done");
    }
    Routine Outer() {
        // Awaiting a Routine directly makes it part of this one, so its exceptions surface here,
        // as CatchesNested relies on.
        co_await Inner();
        Mark("outer-done");
    }
    Routine Thrower() {
        co_await NextFrame();
        throw EngineError("bad");
    }
    Routine CatchesNested() {
        try {
            co_await Thrower();
        } catch (const std::exception& e) {
            Mark(std::string("caught:") + e.what());
        }
    }
    Routine AwaitsHandle() {
        try {
            co_await other;
        } catch (const std::exception& e) {
            Mark(std::string("handle:") + e.what());
        }
    }
    // Stopping takes hold at the next wait: code up to the co_await still runs, and what follows
    // it is not reached.
    Routine StopsAll() {
        Mark("a");
        StopAllRoutines();
        Mark("runs on");
        co_await NextFrame();
        Mark("never");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            Mark("tick");
        }
    }
};

}  // namespace

class RoutineTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        runner = scene().CreateObject("runner")->AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, TimedWaitsResumeOnTheRightFrame) {
    struct Case {
        const char* name;
        float seconds;
        std::vector<std::string> want;
    };
    // Frames are 0.02 s; a routine started before frame 1.
    const Case cases[] = {
        {"zero waits one frame", 0.0f, {"begin@0", "end@1"}},
        {"0.1 s is five frames", 0.1f, {"begin@0", "end@5"}},
        {"0.05 s ends on the frame that passes it", 0.05f, {"begin@0", "end@3"}},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that the frame count in the marks starts from 0 again.
        SetUp();
        runner->StartRoutine(runner->Seconds(c.seconds));
        driver_->RunFrames(8);
        EXPECT_EQ(runner->log, c.want) << c.name;
        TearDown();
    }
}

// At scale 0 scaled time stands still, so Seconds writes its "begin" and never its "end", while
// 0.04 s of real time passes in two frames.
TEST_F(RoutineTest, RealtimeIgnoresTheTimeScale) {
    Time::SetTimeScale(0.0f);
    runner->StartRoutine(runner->Realtime(0.04f));
    runner->StartRoutine(runner->Seconds(0.01f));
    driver_->RunFrames(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin@0", "real@2"}));
}

// The second wait begins at the end of frame 1 and must not be satisfied by that same frame end.
TEST_F(RoutineTest, EndOfFrameWaitsAreOnePerFrame) {
    runner->StartRoutine(runner->EndOfFrameTwice());
    driver_->RunFrames(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"eof1@1", "eof2@2"}));
}

TEST_F(RoutineTest, UntilChecksEveryFrame) {
    runner->StartRoutine(runner->Until());
    driver_->RunFrames(2);
    EXPECT_TRUE(runner->log.empty());
    // Set between frames 2 and 3, so frame 3 is the first whose check can succeed.
    runner->flag = true;
    driver_->RunFrames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"until@3"}));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheCallerGoesOnWhenItEnds) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"inner@0"}));
    driver_->RunFrames(1);
    // The caller resumes in the same frame in which the inner routine ends, with no extra frame
    // between them.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"inner@0", "inner-done@1", "outer-done@1"}));
}

TEST_F(RoutineTest, ExceptionsAreLoggedAndReachTheWaitingRoutine) {
    std::vector<std::string> logged;
    Log::SetEcho(false);
    int id = Log::AddCallback([&](LogLevel l, const std::string& m, const std::string&) {
        if (l == LogLevel::Exception) logged.push_back(m);
    });
    runner->StartRoutine(runner->CatchesNested());
    // Started on its own, so nobody catches its exception directly: it is logged, and also thrown
    // in the routine that awaits the handle.
    runner->other = runner->StartRoutine(runner->Thrower());
    runner->StartRoutine(runner->AwaitsHandle());
    driver_->RunFrames(3);
    Log::RemoveCallback(id);
    Log::SetEcho(true);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"caught:bad@1", "handle:bad@1"}));
    // Only the separately started routine ended with it; the nested one was caught by its caller.
    EXPECT_EQ(logged, (std::vector<std::string>{"bad"}));
}

TEST_F(RoutineTest, StopAllFromInsideRunsOnToTheNextWait) {
    runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->StopsAll());
    driver_->RunFrames(3);
    // Forever was waiting for its first frame when it was stopped, so it leaves no "tick".
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a@0", "runs on@0"}));
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirObjectAndWhenItGoesInactive) {
    RoutineHandle h = runner->StartRoutine(runner->Forever());
    driver_->RunFrames(1);
    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    runner->gameObject()->SetActive(true);
    // Being inactive stopped the old routine but does not bar new ones: once active again, the
    // component hands out a handle that is not empty.
    EXPECT_FALSE(runner->StartRoutine(runner->Forever()) == RoutineHandle());
    scene().Destroy(runner->gameObject());
    // Destruction is requested above and carried out as frames run, after which no routine may be
    // left over.
    driver_->RunFrames(2);
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    runner->gameObject()->SetActive(false);
    Log::SetEcho(false);
    RoutineHandle h = runner->StartRoutine(runner->Forever());
    Log::SetEcho(true);
    // The refusal shows as an empty handle; echo is off to keep anything logged about it out of
    // the output.
    EXPECT_FALSE(h);
}

namespace {
struct Watcher : Component {
    Handle<GameObject> target;
    bool sawGone = false;
    Routine WatchTarget() {
        // Copied into the routine and then into the lambda, so the condition reads neither the
        // component nor its `target` field, which the test later points elsewhere.
        Handle<GameObject> watched = target;
        auto gone = [watched] { return !watched; };
        co_await WaitUntil(gone);
        sawGone = true;
    }
};
}  // namespace

TEST_F(RoutineTest, AWaitOnAHandleOutlivesTheObjectItWatches) {
    GameObject* target = scene().CreateObject("target");
    auto* watcher = scene().CreateObject("watcher")->AddComponent<Watcher>();
    watcher->target = Handle<GameObject>(target);
    watcher->StartRoutine(watcher->WatchTarget());
    driver_->RunFrames(2);
    scene().Destroy(target);
    driver_->RunFrames(2);  // the target's memory is freed at the end of the first of these frames
    EXPECT_TRUE(watcher->sawGone);
    EXPECT_FALSE(watcher->target);
    // The watcher destroyed while still waiting on a live object.
    GameObject* other = scene().CreateObject("other");
    watcher->target = Handle<GameObject>(other);
    watcher->StartRoutine(watcher->WatchTarget());
    // The routine's owner goes first and the watched object later. There is nothing to assert: the
    // point is that the abandoned wait does not resume on a freed watcher.
    scene().Destroy(watcher->gameObject());
    driver_->RunFrames(2);
    scene().Destroy(other);
    driver_->RunFrames(2);
}
