// The worst frame of a whole headless run with a statistics host set that accepts the connection and then stays
// silent, against the same run with no host; and how long the program takes to let go of the network at its end.
// The frame loop must never wait on the network: both worst frames should be alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Random.h"
#include "game/progression/StatsManager.h"
#include "tests/engine/services/SilentHost.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_HeadlessRunWorstFrame(benchmark::State& state) {
    const bool withHost = state.range(0) != 0;
    SilentHost host;
    engine::Log::SetEcho(false);
    double worst = 0.0, shutdown = 0.0;
    for (auto _ : state) {
        engine::Random::SetSeed(7);
        engine::Application::ResetQuit();
        engine::HttpClient::SetInstance(nullptr);  // a fresh transport, as at program start
        {
            engine::Engine engine;
            engine.AddFrameHook([] { engine::HttpClient::Instance().Poll(); });
            engine.RegisterScene("Autoplay", BuildAutoplayScene);
            engine.LoadScene("Autoplay");
            if (withHost)
                if (auto* stats = StatsManager::Instance.Get()) stats->serverIP = host.Host();
            engine::HeadlessDriver driver(engine);
            // A few frames past the run's end, where the score report is sent and its connection set up.
            int frames = 0, after = 0;
            while (frames < 200'000 && after < 30) {
                const auto start = Clock::now();
                driver.RunFrames(1);
                worst = std::max(worst, Milliseconds(Clock::now() - start));
                ++frames;
                if (engine::Application::QuitRequested()) ++after;
            }
        }
        const auto start = Clock::now();
        engine::HttpClient::SetInstance(nullptr);  // what quitting does to a report still under way
        shutdown = std::max(shutdown, Milliseconds(Clock::now() - start));
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["network_shutdown_ms"] = shutdown;
    engine::Application::ResetQuit();
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_HeadlessRunWorstFrame)->Arg(0)->Arg(1)->ArgName("stats_host")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
