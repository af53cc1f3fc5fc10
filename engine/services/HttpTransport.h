#pragma once
#include <memory>
#include <string>

namespace engine {

enum class HttpMethod { GET, POST };

// What a request became. A routine waits on it:
// auto done = [request] { return request->done; }; co_await WaitUntil(done);
struct HttpRequest {
    bool done = false;
    long status = 0;     // the HTTP status; 0 when no reply came
    std::string body;    // the reply's body
    std::string error;   // why no reply came (refused, timed out, TLS); empty when one did
    bool IsDone() const { return done; }
    bool Succeeded() const { return done && error.empty() && status >= 200 && status < 300; }
};

// One call as the client hands it to a transport.
struct HttpCall {
    HttpMethod method = HttpMethod::GET;
    std::string url;
    std::string body;            // POST only
    std::string header;          // one "Name: value" line, or empty
    long connectTimeoutMs = 0;   // milliseconds
    long totalTimeoutMs = 0;     // milliseconds
    std::string trustedCertificatesPem;  // trusted in place of the system's roots; empty: the system's roots
};

// Carries calls to the network (CurlTransport) or to a script (FakeHttpTransport). Start never blocks;
// Poll, called once a frame, finishes what has finished by filling the request and setting done.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void Start(const HttpCall& call, std::shared_ptr<HttpRequest> request) = 0;
    virtual void Poll() = 0;
};

}  // namespace engine
