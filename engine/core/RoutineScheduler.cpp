/*
 * Starts coroutines, decides in each phase which of them may go on, and frees the frames of those
 * that ended or were stopped. Start lists a new state and runs its first step; from then on
 * RunPhase walks the list in the update and end-of-frame phases, asks Due about each wait and
 * hands the met ones to Resume. An ended or stopped entry stays listed until Compact runs after a
 * walk, so indices hold while routines start or stop one another.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

uint64_t g_phase = 1;

// Times within a microsecond count as equal, so a 0.4 s wait at 60 frames a second ends on frame 24.
constexpr int64_t kTimeSlackNanos = 1000;

bool Due(const RoutineWait& w, bool endOfFramePhase, uint64_t phase) {
    using K = RoutineWait::Kind;
    // A wait stamped 8 during end-of-frame phase 8 is not due there, since 8 < 8 fails; with an
    // update phase as 9, it is met in phase 10.
    if (endOfFramePhase) return w.kind == K::END_OF_FRAME && w.setPhase < phase;
    if (w.kind == K::END_OF_FRAME) return false;
    if (w.setFrame >= Time::FrameCount()) return false;  // every wait lasts into the next frame at least
    switch (w.kind) {
        case K::NONE:
        case K::NEXT_FRAME: return true;
        case K::SCALED_TIME: return Time::ScaledNanos() + kTimeSlackNanos >= w.untilNanos;
        case K::REAL_TIME: return Time::UnscaledNanos() + kTimeSlackNanos >= w.untilNanos;
        case K::UNTIL: return !w.predicate || w.predicate();
        // A stopped routine releases its waiter just as a finished one does.
        case K::ROUTINE: return !w.other || w.other->done || w.other->stopped;
        case K::END_OF_FRAME: return false;
    }
    return false;
}

}  // namespace

uint64_t RoutineScheduler::CurrentPhase() { return g_phase; }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->id = nextId_++;
    state->owner = Handle<Component>(owner);
    // Kept apart from the handle, because an empty handle alone could not tell a routine that
    // never had an owner from one whose owner is gone.
    state->ownerless = owner == nullptr;
    auto h = routine.Release();
    h.promise().state = state.get();
    state->stack.push_back(h);
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->done || state->stopped || state->stack.empty()) return;
    auto keepAlive = state;
    state->wait = RoutineWait{};
    state->running = true;
    // Resuming the innermost frame; nested routines hand control back and forth by symmetric transfer.
    state->stack.back().resume();
    state->running = false;
    // Only here, with control back from the coroutine, can its frames be destroyed.
    if (state->done || state->stopped) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) { state->DestroyFrames(); }

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    state->stopped = true;
    // A routine that stops itself runs on to its next wait; its frames are freed then.
    if (!state->running) Finish(state);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& s : routines_)
        if (!s->ownerless && s->owner.Address() == owner) Stop(s);
}

void RoutineScheduler::StopAll() {
    for (auto& s : routines_) Stop(s);
}

void RoutineScheduler::RunUpdatePhase() { RunPhase(false); }

void RoutineScheduler::RunEndOfFramePhase() { RunPhase(true); }

void RoutineScheduler::RunPhase(bool endOfFrame) {
    uint64_t phase = ++g_phase;
    // Routines started during the phase wait for the next one.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        // A copy, not a reference: the resumed routine may start another, and that push may
        // reallocate the vector.
        auto state = routines_[i];
        if (state->done || state->stopped) continue;
        if (!state->ownerless && !state->owner) {
            Stop(state);
            continue;
        }
        bool due = false;
        // A predicate runs inside Due; if it throws a std::exception, only its own routine ends
        // and the walk goes on.
        try {
            due = Due(state->wait, endOfFrame, phase);
        } catch (const std::exception& e) {
            Log::Exception(e);
            Stop(state);
            continue;
        }
        if (due) Resume(state);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& s) { return s->done || s->stopped; }),
                    routines_.end());
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (auto& s : routines_)
        if (!s->done && !s->stopped) ++n;
    return n;
}

}  // namespace engine
