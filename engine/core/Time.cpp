/*
 * Accumulates the scaled and unscaled clocks as integer nanoseconds in one function-local static,
 * and turns them into seconds only when read. AdvanceFrame adds the two deltas it is given; the
 * time scale is only stored here, so the caller must have applied it to the scaled delta already.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace engine {
namespace {

struct Clock {
    int64_t scaled = 0;
    int64_t unscaled = 0;
    int64_t frameScaled = 0;
    int64_t frameUnscaled = 0;
    int64_t fixedStep = 20'000'000;  // 0.02 s
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    int64_t levelLoadScaled = 0;  // the scaled clock when the current scene was loaded
    bool inFixedStep = false;
};

Clock& C() {
    static Clock clock;
    return clock;
}

// Divides in double and narrows last, since a float cannot hold large nanosecond counts exactly.
float Seconds(int64_t nanos) { return float(double(nanos) / double(Time::kNanosPerSecond)); }

}  // namespace

float Time::DeltaTime() { return C().inFixedStep ? Seconds(C().fixedStep) : Seconds(C().frameScaled); }
float Time::UnscaledDeltaTime() { return Seconds(C().frameUnscaled); }
float Time::FixedDeltaTime() { return Seconds(C().fixedStep); }
void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN is turned away too; the old step then stays.
    if (!(seconds > 0.0f)) return;
    // Rounding matters: 0.02f lies just under 0.02, and truncation would give 19,999,999 instead
    // of 20,000,000.
    C().fixedStep = int64_t(std::llround(double(seconds) * double(kNanosPerSecond)));
}
float Time::TimeScale() { return C().timeScale; }
// Negative, infinite and NaN scales become 0.
void Time::SetTimeScale(float scale) { C().timeScale = (scale >= 0.0f && std::isfinite(scale)) ? scale : 0.0f; }
double Time::TimeSinceStart() { return double(C().scaled) / double(kNanosPerSecond); }
double Time::UnscaledTimeSinceStart() { return double(C().unscaled) / double(kNanosPerSecond); }
int64_t Time::FrameCount() { return C().frameCount; }
int64_t Time::ScaledNanos() { return C().scaled; }
double Time::TimeSinceLevelLoad() { return double(C().scaled - C().levelLoadScaled) / double(kNanosPerSecond); }
void Time::MarkLevelLoad() { C().levelLoadScaled = C().scaled; }
int64_t Time::UnscaledNanos() { return C().unscaled; }
int64_t Time::FixedStepNanos() { return C().fixedStep; }

void Time::Reset() {
    float scale = C().timeScale;
    int64_t step = C().fixedStep;
    // Clears both clocks, the frame count and the level mark; only scale and step survive.
    C() = Clock{};
    C().timeScale = scale;
    C().fixedStep = step;
}

void Time::AdvanceFrame(int64_t unscaledNanos, int64_t scaledNanos) {
    auto& c = C();
    c.frameUnscaled = unscaledNanos;
    c.frameScaled = scaledNanos;
    c.unscaled += unscaledNanos;
    c.scaled += scaledNanos;
    ++c.frameCount;
}

void Time::SetInFixedStep(bool inFixedStep) { C().inFixedStep = inFixedStep; }

}  // namespace engine
