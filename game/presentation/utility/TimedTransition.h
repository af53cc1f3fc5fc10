#pragma once
#include <algorithm>
#include <functional>
#include <utility>

namespace Brackenfold::Utility {

// The bookkeeping of a show-and-hide transition that its owner moves on each frame: whether one runs, how far
// into it the owner is, and the callback to run once it ends.
class TimedTransition {
public:
    bool Running() const { return running; }

    // Throws engine::EngineError with busyMessage while one runs; the owner sets up its start and end values
    // after this.
    void Start(std::function<void()> callback, const char* busyMessage);

    // Moves a running transition on by deltaTime seconds of a whole of duration seconds and hands apply how far
    // it is (0 to 1); once the duration is up it ends the transition and runs its callback. Does nothing while
    // none runs.
    template <class Apply>
    void Advance(float deltaTime, float duration, Apply&& apply) {
        if (!running) return;
        timer += deltaTime;
        // A zero time jumps straight to the end instead of dividing by it.
        float t = duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
        apply(t);
        if (timer >= duration) {
            // Stopped before the callback runs, so the callback may start the next transition.
            std::function<void()> done = std::move(callback);
            callback = nullptr;
            timer = 0.0f;
            running = false;
            if (done) done();
        }
    }

private:
    std::function<void()> callback;
    float timer = 0.0f;  // seconds into the running transition
    bool running = false;
};

}  // namespace Brackenfold::Utility
