#pragma once
#include <functional>

namespace Brackenfold::Utility {

// A show-and-hide transition. Display refuses (throws) while a transition is running; the callback runs once,
// when the transition ends, and may start another one.
class IDisplay {
public:
    virtual ~IDisplay() = default;
    // Reads the object's current state as its full state and puts it into its start state (shown or hidden).
    virtual void Initialize() = 0;
    // Starts the transition towards shown (true) or hidden (false), always from the full start value.
    virtual void Display(bool display, std::function<void()> callback) = 0;
    virtual void Reset() = 0;
};

}  // namespace Brackenfold::Utility
