#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;
struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NONE, NEXT_FRAME, SCALED_TIME, REAL_TIME, END_OF_FRAME, UNTIL, ROUTINE };
    Kind kind = Kind::NONE;
    int64_t untilNanos = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> other;
    int64_t setFrame = 0;
    uint64_t setPhase = 0;
};

// A timed routine: a coroutine resumed by the scene once per frame. Write routines as member functions or free
// functions taking their arguments by value (a capturing lambda coroutine dangles).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr exception;
        std::string trace;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return bool(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // `co_await Sub()`: the sub-routine runs at once inside the caller and the caller goes on when it ends;
    // an exception that ends it is thrown again here.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle awaiting);
    void await_resume();

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
    RoutineState* nestedIn_ = nullptr;
};

// The scheduler's record of one started routine.
struct RoutineState {
    std::vector<Routine::Handle> stack;  // bottom: the started routine; top: the innermost nested one
    RoutineWait wait;
    engine::Handle<Component> owner;
    bool ownerless = false;
    bool done = false;
    bool stopped = false;
    bool running = false;
    std::exception_ptr error;        // what ended it, for routines waiting on it
    std::exception_ptr nestedError;  // handed from an ended nested routine to its caller
    uint64_t id = 0;

    ~RoutineState();
    void DestroyFrames();
};

// A started routine: wait on it with `co_await handle`, or stop it through its owner.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const { return state_ && !state_->done && !state_->stopped; }
    explicit operator bool() const { return bool(state_); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const;

private:
    std::shared_ptr<RoutineState> state_;
};

// The waits. Each one is a value to `co_await` inside a routine.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Seconds of scaled game time; 0 resumes at the next frame.
WaitAwaiter WaitForSeconds(float seconds);
WaitAwaiter WaitForSecondsRealtime(float seconds);
WaitAwaiter WaitForEndOfFrame();
WaitAwaiter NextFrame();
WaitAwaiter WaitUntilPredicate(std::function<bool()> predicate);
WaitAwaiter WaitWhilePredicate(std::function<bool()> predicate);

namespace detail {
// g++ 12 destroys a braced temporary in a co_await operand twice (a lambda's closure is one): a closure that
// captures a handle or a shared pointer drops one reference too many and frees it under its owner. Such a
// predicate must be a named object: `auto done = [request] { return request->done; }; co_await WaitUntil(done);`.
template <class F>
constexpr bool kSafeInAwaitOperand =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

// Checked once a frame after the updates, from the next frame on.
template <class F>
WaitAwaiter WaitUntil(F&& predicate) {
    static_assert(detail::kSafeInAwaitOperand<F&&>,
                  "a predicate that owns anything with a destructor must be a named object (see detail above)");
    return WaitUntilPredicate(std::function<bool()>(std::forward<F>(predicate)));
}
template <class F>
WaitAwaiter WaitWhile(F&& predicate) {
    static_assert(detail::kSafeInAwaitOperand<F&&>,
                  "a predicate that owns anything with a destructor must be a named object (see detail above)");
    return WaitWhilePredicate(std::function<bool()>(std::forward<F>(predicate)));
}

}  // namespace engine
