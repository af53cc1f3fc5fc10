// The statistics client against real servers on loopback ports: the whole path through libcurl, TLS verified.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "../../engine/core/CoreFixture.h"
#include "../../engine/services/LoopbackTlsServer.h"
#include "../../engine/services/SilentHost.h"
#include "../../engine/services/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/services/CurlTransport.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"
#include "game/progression/StatsManager.h"

namespace {

// What the server saw of one post, copied out because the request does not outlive its handler.
struct Received {
    std::string path, contentType, body;
};

class StatsServerTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Settings::Open(folder.Path());
        // No client is installed here, so a test must call UseRealClient before it runs a frame.
        engine_->AddFrameHook([] { engine::HttpClient::Instance().Poll(); });
    }
    void TearDown() override {
        // The engine goes first, since its components and the frame hook still use the client and
        // the settings.
        engine_.reset();
        engine::HttpClient::SetInstance(nullptr);
        engine::Settings::Close();
        CoreFixture::TearDown();
    }
    // A real client, trusting only the given certificate.
    void UseRealClient(const std::string& trusted) {
        auto client = std::make_unique<engine::HttpClient>(std::make_unique<engine::CurlTransport>());
        // Set while the client is still local, so that no request can start before the trust is in
        // place.
        client->TrustedCertificatesPem = trusted;
        engine::HttpClient::SetInstance(std::move(client));
    }
    // Frames with a short real pause each, until the condition holds or about five seconds have gone.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2500; ++i) {
            if (done()) return true;
            driver_->RunFrames(1);
            // The answer comes over a real socket. Without the pause the 2500 frames could be over
            // before the server has replied; with it they last at least 2500 x 2 ms = 5 s.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Catches a condition that came true during the last frame.
        return done();
    }
    TempFolder folder;
};

TEST_F(StatsServerTest, TheDailyQueryScoreAndFeedbackReachALocalServer) {
    LoopbackTlsServer server;
    ASSERT_TRUE(server.Valid());
    // The handlers run on the server's threads, so `received` is touched under this lock while
    // posts may still arrive.
    std::mutex mutex;
    std::vector<Received> received;
    server.Server().Get("/daily", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("3,7,128", "text/plain");
    });
    auto record = [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        received.push_back({req.path, req.get_header_value("Content-Type"), req.body});
        res.status = 204;
    };
    server.Server().Post("/score", record);
    server.Server().Post("/feedback", record);
    // The routes are registered before the start, so the first query already finds them.
    server.Start();
    UseRealClient(server.CertificatePem());
    engine::Settings::SetString(StatsManager::ServerHostKey, server.Host());

    auto* stats = scene().CreateObject("stats")->AddComponent<StatsManager>();
    // Waits for the last of the three parts, by which time both IDs must have been filled in.
    ASSERT_TRUE(RunUntil([&] { return stats->DailyRunNumber == 128; }));
    EXPECT_EQ(stats->DailyRunID1, 3);
    EXPECT_EQ(stats->DailyRunID2, 7);
    stats->SaveScore(250, false);
    // The two escaped bytes are one UTF-8 letter and must arrive unchanged, while the comma is
    // dropped. A hex escape swallows any hex digits after it, so the text must not go on with a
    // letter from a to f.
    stats->SaveFeedback("caf\xC3\xA9, at last");
    ASSERT_TRUE(RunUntil([&] {
        // Held only for the check; keeping it while frames run would block the handler that adds
        // the entries.
        std::lock_guard lock(mutex);
        return received.size() == 2;
    }));
    // The two posts may arrive in either order, so they are sorted by path before being compared
    // by index.
    std::sort(received.begin(), received.end(), [](const Received& a, const Received& b) { return a.path < b.path; });
    EXPECT_EQ(received[0].path, "/feedback");
    EXPECT_EQ(received[0].body, "GFZfrcktVhrv,caf\xC3\xA9 at last");
    EXPECT_EQ(received[0].contentType, "text/plain");
    EXPECT_EQ(received[1].path, "/score");
    EXPECT_EQ(received[1].body, "GFZfrcktVhrv,250,False");
}

TEST_F(StatsServerTest, AServerWithACertificateNobodyTrustsGetsNothing) {
    LoopbackTlsServer server, other;
    bool asked = false;
    server.Server().Get("/daily", [&](const httplib::Request&, httplib::Response& res) {
        asked = true;
        res.set_content("3,7,128", "text/plain");
    });
    server.Start();
    // `other` is never started and only lends its certificate. The handshake with `server` then
    // fails, and since /daily would answer with valid numbers, a -1 means that nothing got
    // through.
    UseRealClient(other.CertificatePem());
    engine::Settings::SetString(StatsManager::ServerHostKey, server.Host());
    std::vector<std::string> errors;
    engine::Log::SetEcho(false);
    const int hook = engine::Log::AddCallback([&](engine::LogLevel level, const std::string& m, const std::string&) {
        if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    auto* stats = scene().CreateObject("stats")->AddComponent<StatsManager>();
    // EXPECT and not ASSERT, so that a timeout still reaches the lines removing the hook, which
    // refers to the local `errors`, and turning the echo back on.
    EXPECT_TRUE(RunUntil([&] { return !errors.empty(); }));
    engine::Log::RemoveCallback(hook);
    engine::Log::SetEcho(true);
    EXPECT_EQ(stats->DailyRunNumber, -1);
    EXPECT_FALSE(asked);
    // Stops the test here if there are no errors, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().rfind("Error: ", 0), 0u) << errors.front();
}

// A host that takes the connection and never answers: the query hangs, and the frames go on at their pace, far
// inside the time the client allows the server.
TEST_F(StatsServerTest, AHangingServerNeverHoldsUpTheFrames) {
    SilentHost host;
    UseRealClient("");
    engine::Settings::SetString(StatsManager::ServerHostKey, host.Host());
    auto* stats = scene().CreateObject("stats")->AddComponent<StatsManager>();
    stats->SaveScore(1, true);
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t firstFrame = engine::Time::FrameCount();
    double slowest = 0.0;
    for (int frame = 0; frame < 100; ++frame) {
        const auto before = std::chrono::steady_clock::now();
        driver_->RunFrames(1);
        // The slowest frame is kept because a total can hide one stall: a single frame of 2 s
        // would pass the 5 s limit but not the 0.5 s one. The sleep below stays outside the
        // measured span.
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(engine::Time::FrameCount() - firstFrame, 100);
    EXPECT_EQ(stats->DailyRunNumber, -1);  // still waiting
    // The client gives the server ConnectTimeoutMs (10 s) and TotalTimeoutMs (30 s); a frame that waited on the
    // network would take that long.
    EXPECT_LT(slowest, 0.5);
    EXPECT_LT(seconds, 5.0);
}

}  // namespace
