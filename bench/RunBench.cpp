// A whole headless run: start-up, the menu's new run, every round to the run's end, with the built-in player.
#include <benchmark/benchmark.h>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"

namespace {

void BM_HeadlessRun(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        engine::Random::SetSeed(7);
        engine::Application::ResetQuit();
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        engine::HeadlessDriver driver(engine);
        int frames = 0;
        while (frames < 200'000 && !engine::Application::QuitRequested()) {
            driver.RunFrames(1);
            ++frames;
        }
        state.counters["frames"] = frames;
    }
    engine::Application::ResetQuit();
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond);

}  // namespace
