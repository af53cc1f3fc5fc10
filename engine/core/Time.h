#pragma once
#include <cstdint>

namespace engine {

// The game clocks. Simulated time is kept in integer nanoseconds: float clocks drift and would make a
// wait end a frame late.
class Time {
public:
    static constexpr int64_t kNanosPerSecond = 1'000'000'000;

    // Scaled seconds of the current frame (the fixed step while physics steps run).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since the engine started.
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    // Scaled seconds since the current scene was loaded (a reload starts it again).
    static double TimeSinceLevelLoad();
    static void MarkLevelLoad();
    static int64_t FrameCount();

    // Nanosecond clocks, for the routine scheduler and anything that must not drift.
    static int64_t ScaledNanos();
    static int64_t UnscaledNanos();
    static int64_t FixedStepNanos();

    // The frame loop's side of the clock.
    static void Reset();
    static void AdvanceFrame(int64_t unscaledNanos, int64_t scaledNanos);
    static void SetInFixedStep(bool inFixedStep);
};

}  // namespace engine
