#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <thread>

#include "engine/services/HttpTransport.h"

namespace engine {

// libcurl's multi interface on a thread of its own: every call runs at once, TLS verified, no redirects. Nothing
// slow ever happens on the caller's thread: name lookups, connecting and loading the certificate store for TLS
// (tens of milliseconds the first time) all happen on the transport's thread, and Poll only hands over replies
// that have arrived. Destroying the transport does not wait for pending calls (they finish as "cancelled") nor
// for a name lookup in progress, so the program quits at once however slow the server or the resolver.
class CurlTransport : public HttpTransport {
public:
    static constexpr size_t MAX_REPLY_BYTES = 8 * 1024 * 1024;  // bytes; a longer reply is cut off as an error

    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;
    void Start(const HttpCall& call, std::shared_ptr<HttpRequest> request) override;
    void Poll() override;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    std::map<std::uint64_t, std::shared_ptr<HttpRequest>> waiting_;  // by call number
    std::uint64_t nextCall_ = 1;
};

}  // namespace engine
