#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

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
    EXPECT_EQ(Sha256::Of("abc")[0], 0xba);
}

TEST(HttpClient, FakeTransportRoundTrip) {
    auto owned = std::make_unique<FakeHttpTransport>();
    FakeHttpTransport& fake = *owned;
    HttpClient client(std::move(owned));
    fake.Script("https://stats.test/daily", {200, "3,7,12", "", 2});
    fake.Script("https://stats.test/score", {500, "oops", "", 1});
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
    auto injected = client.Post("https://stats.test/", "x", "Content-Type: text/plain\r\nX-Evil: 1");
    EXPECT_TRUE(file->done);
    EXPECT_FALSE(file->error.empty());
    EXPECT_TRUE(injected->done);
    EXPECT_FALSE(injected->error.empty());
    EXPECT_TRUE(fake.Calls().empty());
}

TEST(SystemBrowser, AcceptsOnlyWebAddresses) {
    struct Case { const char* url; bool ok; };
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
        for (int i = 0; i < 5000 && !request->done; ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pendingAtExit = client.Get("http://127.0.0.1:9/never-polled");
    }
    ASSERT_TRUE(request->done);
    EXPECT_EQ(request->status, 0);
    EXPECT_FALSE(request->error.empty());
    // Closing the transport finishes what is still under way.
    EXPECT_TRUE(pendingAtExit->done);
    EXPECT_EQ(pendingAtExit->error, "cancelled");
}

// A stats host that takes the connection and then never says a word: the TLS handshake waits forever.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 8);  // the kernel completes the connection; nobody ever reads or writes it
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/score"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(CurlTransport, ASilentServerNeverHoldsUpPollAndIsCancelledAtTheEnd) {
    SilentServer server;
    std::shared_ptr<HttpRequest> request;
    {
        HttpClient client(std::make_unique<CurlTransport>());
        request = client.Post(server.Url(), "x", "Content-Type: text/plain");
        for (int frame = 0; frame < 30; ++frame) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(request->done);  // still waiting for the handshake, on the transport's thread
    }
    EXPECT_TRUE(request->done);
    EXPECT_EQ(request->error, "cancelled");
}

}  // namespace
