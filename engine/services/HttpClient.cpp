/*
 * Checks each call, stamps it with the client's current settings and hands it to the transport.
 * Caller and transport share one request object, which a later Poll completes. Calls that fail the
 * checks do not reach the transport.
 */
#include "engine/services/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/services/CurlTransport.h"

namespace engine {
namespace {

// Built on first use, so it does not depend on the order in which globals are initialised.
std::unique_ptr<HttpClient>& Held() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Looks like any finished failure, with done set and status 0, so waiting callers need no separate
// path.
std::shared_ptr<HttpRequest> Refused(const std::string& why) {
    Log::Error("HTTP request refused: " + why);
    auto request = std::make_shared<HttpRequest>();
    request->error = why;
    request->done = true;
    return request;
}

}  // namespace

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport) : transport_(std::move(transport)) {}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    HttpCall call;
    call.method = HttpMethod::GET;
    call.url = url;
    return Send(std::move(call));
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, const std::string& body,
                                              const std::string& header) {
    HttpCall call;
    call.method = HttpMethod::POST;
    call.url = url;
    call.body = body;
    call.header = header;
    return Send(std::move(call));
}

std::shared_ptr<HttpRequest> HttpClient::Send(HttpCall call) {
    if (!StartsWith(call.url, "https://") && !StartsWith(call.url, "http://"))
        return Refused("not an http(s) address: " + call.url);
    if (call.url.find_first_of("\r\n \t") != std::string::npos) return Refused("bad characters in the address");
    // A line break in the header would let the caller's text add headers of its own.
    if (call.header.find_first_of("\r\n") != std::string::npos) return Refused("line break in the header");
    if (!call.header.empty() && call.header.find(':') == std::string::npos)
        return Refused("header is not \"Name: value\"");
    // Copied into each call, so changing the settings affects later calls and not those already
    // started.
    call.connectTimeoutMs = ConnectTimeoutMs;
    call.totalTimeoutMs = TotalTimeoutMs;
    call.trustedCertificatesPem = TrustedCertificatesPem;
    auto request = std::make_shared<HttpRequest>();
    transport_->Start(call, request);
    return request;
}

void HttpClient::Poll() { transport_->Poll(); }

HttpClient& HttpClient::Instance() {
    auto& client = Held();
    if (!client) client = std::make_unique<HttpClient>(std::make_unique<CurlTransport>());
    return *client;
}

// Destroys the previous client, so references obtained from Instance earlier become invalid.
void HttpClient::SetInstance(std::unique_ptr<HttpClient> client) { Held() = std::move(client); }

}  // namespace engine
