/*
 * Checks the HTTP client first over a scripted transport whose replies land after a set number of
 * polls, then over the curl transport on loopback ports. A request is a shared object that the
 * caller keeps and reads once done is set: during a Poll(), at once when the client refuses it, or
 * when the client is destroyed. The digest, web-address and quit-flag tests stand alone and need
 * no client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SilentHost.h"
#include "engine/services/Application.h"
#include "engine/services/CurlTransport.h"
#include "engine/services/FakeHttpTransport.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Sha256.h"
#include "engine/services/SystemBrowser.h"

using namespace engine;

namespace {

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256::Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The raw bytes must agree with the hex text: byte 0xba is the leading "ba" of the digest
    // above.
    EXPECT_EQ(Sha256::Of("abc")[0], 0xba);
}

TEST(HttpClient, FakeTransportRoundTrip) {
    auto owned = std::make_unique<FakeHttpTransport>();
    // Taken before the move below hands the transport to the client; it is the test's way back to
    // the script and the call log, and holds as long as client lives.
    FakeHttpTransport& fake = *owned;
    HttpClient client(std::move(owned));
    // The last number is how many polls the reply takes: with 2, daily is still open after the
    // first Poll() and done after the second.
    fake.Script("https://stats.test/daily", {200, "3,7,12", "", 2});
    fake.Script("https://stats.test/score", {500, "oops", "", 1});
    // Replies for one address are handed out in scripted order, so the first Post gets the 500 and
    // the second gets this timeout.
    fake.Script("https://stats.test/score", {0, "", "timed out", 1});

    auto daily = client.Get("https://stats.test/daily");
    auto score = client.Post("https://stats.test/score", "body \xe2\x82\xac", "Content-Type: text/plain");
    auto again = client.Post("https://stats.test/score", "x", "");
    auto unscripted = client.Get("https://stats.test/other");
    EXPECT_FALSE(daily->done);  // nothing arrives before a poll
    client.Poll();
    EXPECT_FALSE(daily->done);
    EXPECT_TRUE(score->done);
    EXPECT_EQ(score->status, 500);
    // Done and succeeded differ: a 500 is a finished request whose body must not be used as a
    // result.
    EXPECT_FALSE(score->Succeeded());
    EXPECT_EQ(again->error, "timed out");
    EXPECT_EQ(unscripted->error, "no scripted reply");
    client.Poll();
    ASSERT_TRUE(daily->Succeeded());
    EXPECT_EQ(daily->body, "3,7,12");

    ASSERT_EQ(fake.Calls().size(), 4u);
    EXPECT_EQ(fake.Calls()[1].method, HttpMethod::POST);
    EXPECT_EQ(fake.Calls()[1].body, "body \xe2\x82\xac");
    EXPECT_EQ(fake.Calls()[1].header, "Content-Type: text/plain");
    EXPECT_GT(fake.Calls()[0].connectTimeoutMs, 0);
    EXPECT_GE(fake.Calls()[0].totalTimeoutMs, fake.Calls()[0].connectTimeoutMs);
}

TEST(HttpClient, RefusesBadAddressesAndHeaders) {
    auto owned = std::make_unique<FakeHttpTransport>();
    FakeHttpTransport& fake = *owned;
    HttpClient client(std::move(owned));
    auto file = client.Get("file:///etc/passwd");
    // The CR LF would end this header and begin a second one.
    auto injected = client.Post("https://stats.test/", "x", "Content-Type: text/plain\r\nX-Evil: 1");
    EXPECT_TRUE(file->done);
    EXPECT_FALSE(file->error.empty());
    EXPECT_TRUE(injected->done);
    EXPECT_FALSE(injected->error.empty());
    // Both requests were done before any Poll() and left nothing in the call log, so the client
    // refuses them ahead of the transport.
    EXPECT_TRUE(fake.Calls().empty());
}

TEST(SystemBrowser, AcceptsOnlyWebAddresses) {
    struct Case { const char* url; bool ok; };
    // The refused rows cover other schemes, a scheme with no host after it, and a good address
    // with something added: a leading dash, a space and an option, a newline.
    const Case cases[] = {{"https://example.org/page?a=1", true}, {"http://example.org", true},
                          {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
                          {"https://", false},                     {"https://a.org/ --help", false},
                          {"-https://a.org", false},               {"https://a.org/\n", false}};
    for (auto c : cases) EXPECT_EQ(SystemBrowser::IsWebAddress(c.url), c.ok) << c.url;
    EXPECT_FALSE(SystemBrowser::OpenUrl("file:///etc/passwd"));
}

TEST(Application, QuitSetsTheFlag) {
    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    // The flag is static and outlives this test, so it is cleared for whatever runs next in the
    // process.
    Application::ResetQuit();
}

}  // namespace

namespace {

// Loopback only: a closed local port refuses at once, which runs the real transport end to end with no network.
TEST(CurlTransport, RefusedConnectionFinishesWithAnError) {
    std::shared_ptr<HttpRequest> request, pendingAtExit;
    {
        HttpClient client(std::make_unique<CurlTransport>());
        request = client.Post("http://127.0.0.1:9/", "x", "Content-Type: text/plain");
        // At 1 ms or more a turn, the bound allows at least five seconds, then lets the test fail
        // instead of hanging.
        for (int i = 0; i < 5000 && !request->done; ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // No Poll() follows, so the end of this block, which destroys the client, has to finish
        // it. The pointer declared outside keeps the result readable afterwards.
        pendingAtExit = client.Get("http://127.0.0.1:9/never-polled");
    }
    ASSERT_TRUE(request->done);
    EXPECT_EQ(request->status, 0);
    EXPECT_FALSE(request->error.empty());
    // Closing the transport finishes what is still under way.
    EXPECT_TRUE(pendingAtExit->done);
    EXPECT_EQ(pendingAtExit->error, "cancelled");
}

TEST(CurlTransport, ASilentServerNeverHoldsUpPollAndIsCancelledAtTheEnd) {
    SilentHost server;
    std::shared_ptr<HttpRequest> request;
    {
        HttpClient client(std::make_unique<CurlTransport>());
        request = client.Post("https://" + server.Host() + "/score", "x", "Content-Type: text/plain");
        // A Poll() that waited for the handshake would get stuck in this loop, as the server never
        // answers.
        for (int frame = 0; frame < 30; ++frame) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(request->done);  // still waiting for the handshake, on the transport's thread
    }
    // The server was declared outside the block and is still listening here, so the request ended
    // through the client's destruction and not through a dropped connection.
    EXPECT_TRUE(request->done);
    EXPECT_EQ(request->error, "cancelled");
}

}  // namespace
