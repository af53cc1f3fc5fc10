// The worst frame of a whole headless run with a statistics host set that accepts the connection and then stays
// silent, against the same run with no host; and how long the program takes to let go of the network at its end.
// The frame loop must never wait on the network: both worst frames should be alike.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Listens on a loopback port; the kernel completes connections and nobody ever answers them.
class SilentHost {
public:
    SilentHost() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 8);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        host_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~SilentHost() { close(fd_); }
    const std::string& Host() const { return host_; }

private:
    int fd_ = -1;
    std::string host_;
};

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
                if (auto* stats = StatsManager::Instance.Get()) stats->ServerHost = host.Host();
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
