#pragma once
#include <functional>

namespace engine {

// Process-wide state that belongs to one run of the engine (a "reported once" set, a menu flag) puts itself back
// here, so a fresh engine starts as the program does, whatever the engine before it left behind. Every test makes
// its own engine, and a test that trips a once-only warning would otherwise silence it for every later test.
// Register at static initialisation: const bool kReset = engine::EngineReset::Add([] { ... });
class EngineReset {
public:
    static bool Add(std::function<void()> reset);
    // Called by every new engine before its first scene.
    static void RunAll();
};

}  // namespace engine
