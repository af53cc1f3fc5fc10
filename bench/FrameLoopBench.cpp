/*
 * Times headless engine frames in which a thousand components each turn an angle by 90 degrees a
 * second, 1.5 degrees per frame at 1/60 s.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 90.0f * engine::Time::DeltaTime(); }
};

// One frame of the loop with 1,000 objects, each with an updating component.
void BM_FrameLoop1000Objects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) engine.CurrentScene().CreateObject("o")->AddComponent<Spinner>();
    engine::HeadlessDriver driver(engine, 1.0f / 60.0f);
    // One frame runs untimed, so first-frame work stays out of the figure.
    driver.RunFrames(1);
    for (auto _ : state) driver.RunFrames(1);
    state.SetLabel("time per frame");
}
BENCHMARK(BM_FrameLoop1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
