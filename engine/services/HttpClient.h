#pragma once
#include <memory>
#include <string>

#include "engine/services/HttpTransport.h"

namespace engine {

// Asynchronous HTTPS: Get and Post return at once with a request object that is filled in by a later Poll().
// Only http and https addresses are sent; anything else (and a header with a line break) finishes at once with
// an error.
class HttpClient {
public:
    long ConnectTimeoutMs = 10000;  // milliseconds to reach the server before giving up
    long TotalTimeoutMs = 30000;    // milliseconds for the whole exchange
    // PEM certificates to trust in place of the system's roots (a local server's own, in tests); empty: the
    // system's roots. Verification stays on either way.
    std::string TrustedCertificatesPem;

    explicit HttpClient(std::unique_ptr<HttpTransport> transport);

    std::shared_ptr<HttpRequest> Get(const std::string& url);
    // header: one "Name: value" line (for example "Content-Type: text/plain"), or empty.
    std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& body, const std::string& header);
    // Once a frame.
    void Poll();
    HttpTransport& Transport() { return *transport_; }

    // The client the game uses; by default over CurlTransport, created on first use.
    static HttpClient& Instance();
    // Replaces it (tests hand in a client over a FakeHttpTransport); nullptr goes back to the default.
    static void SetInstance(std::unique_ptr<HttpClient> client);

private:
    std::shared_ptr<HttpRequest> Send(HttpCall call);
    std::unique_ptr<HttpTransport> transport_;
};

}  // namespace engine
