/*
 * Runs coroutines that can wait and await one another. One RoutineState serves a whole chain of
 * nested routines: awaiting a Routine pushes its frame on the state's stack and starts it, and
 * finishing pops the frame and resumes the caller, with errors passed through nestedError.
 * Awaiting a timer, a predicate or a RoutineHandle instead suspends the chain and records in the
 * state what it waits for.
 */
#include "engine/core/Routine.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    exception = std::current_exception();
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        trace = StackTraceOf(e);
    } catch (...) {
        trace = CurrentStackTrace(1);
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    RoutineState* state = promise.state;
    std::coroutine_handle<> parent = promise.parent;
    if (state && !state->stack.empty() && state->stack.back() == h && parent) {
        // A nested routine ended: hand its exception to the caller, free it, and go on in the caller at once.
        state->nestedError = promise.exception;
        state->stack.pop_back();
        // Destroying the frame ends the promise and this awaiter with it, which is why the state,
        // the parent and the exception were copied out before.
        h.destroy();
        return parent;
    }
    if (state) {
        state->done = true;
        state->error = promise.exception;
        if (promise.exception) {
            try {
                std::rethrow_exception(promise.exception);
            } catch (const std::exception& e) {
                Log::Exception(e.what(), promise.trace);
            } catch (...) {
                Log::Exception("unknown exception in a routine", promise.trace);
            }
        }
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) {
    RoutineState* state = awaiting.promise().state;
    Handle child = Release();
    child.promise().state = state;
    child.promise().parent = awaiting;
    nestedIn_ = state;
    if (state) {
        state->nestedError = nullptr;
        state->stack.push_back(child);
    }
    return child;
}

void Routine::await_resume() {
    if (nestedIn_ && nestedIn_->nestedError) {
        auto error = nestedIn_->nestedError;
        // Cleared before the throw, so a caller that catches the error does not meet it again
        // later.
        nestedIn_->nestedError = nullptr;
        std::rethrow_exception(error);
    }
}

RoutineState::~RoutineState() { DestroyFrames(); }

void RoutineState::DestroyFrames() {
    // Innermost first: each nested frame belongs to the stack, not to its caller.
    while (!stack.empty()) {
        auto h = stack.back();
        // Popped before it is destroyed, so destructors run by the frame do not find a dying
        // handle on the stack.
        stack.pop_back();
        h.destroy();
    }
}

void RoutineHandle::await_suspend(Routine::Handle h) {
    RoutineState* self = h.promise().state;
    if (!self) return;
    // Starts from a fresh wait so that no deadline or predicate of the previous one remains.
    self->wait = RoutineWait{};
    self->wait.kind = RoutineWait::Kind::ROUTINE;
    self->wait.other = state_;
    self->wait.setFrame = Time::FrameCount();
    self->wait.setPhase = RoutineScheduler::CurrentPhase();
}

// The error is kept in the state, so a second routine awaiting the same handle gets it as well.
void RoutineHandle::await_resume() const {
    if (state_ && state_->error) std::rethrow_exception(state_->error);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* self = h.promise().state;
    if (!self) return;
    self->wait = wait;
    self->wait.setFrame = Time::FrameCount();
    self->wait.setPhase = RoutineScheduler::CurrentPhase();
    // Until here untilNanos holds a duration; adding the clock makes it a deadline.
    // WaitForSeconds(0.5f) awaited at scaled time 2 s ends at 2.5 s, counted from the co_await and
    // not from the call that built the awaiter.
    if (wait.kind == RoutineWait::Kind::SCALED_TIME) self->wait.untilNanos += Time::ScaledNanos();
    if (wait.kind == RoutineWait::Kind::REAL_TIME) self->wait.untilNanos += Time::UnscaledNanos();
}

namespace {
WaitAwaiter Make(RoutineWait::Kind kind, int64_t nanos = 0) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.untilNanos = nanos;
    return a;
}
int64_t ToNanos(float seconds) {
    // Written as a negation so that NaN gives 0 too, like zero and negative times.
    if (!(seconds > 0.0f)) return 0;
    return int64_t(std::llround(double(seconds) * double(Time::kNanosPerSecond)));
}
}  // namespace

WaitAwaiter WaitForSeconds(float seconds) { return Make(RoutineWait::Kind::SCALED_TIME, ToNanos(seconds)); }
WaitAwaiter WaitForSecondsRealtime(float seconds) { return Make(RoutineWait::Kind::REAL_TIME, ToNanos(seconds)); }
WaitAwaiter WaitForEndOfFrame() { return Make(RoutineWait::Kind::END_OF_FRAME); }
WaitAwaiter NextFrame() { return Make(RoutineWait::Kind::NEXT_FRAME); }
WaitAwaiter WaitUntilPredicate(std::function<bool()> predicate) {
    auto a = Make(RoutineWait::Kind::UNTIL);
    a.wait.predicate = std::move(predicate);
    return a;
}
WaitAwaiter WaitWhilePredicate(std::function<bool()> predicate) {
    return WaitUntilPredicate([p = std::move(predicate)] { return !p(); });
}

}  // namespace engine
