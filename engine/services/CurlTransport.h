#pragma once
#include <map>
#include <memory>

#include "engine/services/HttpTransport.h"

namespace engine {

// libcurl's multi interface: every call runs at once in the background of Poll(), TLS verified, no redirects.
class CurlTransport : public HttpTransport {
public:
    static constexpr size_t MAX_REPLY_BYTES = 8 * 1024 * 1024;  // bytes; a longer reply is cut off as an error

    CurlTransport();
    ~CurlTransport() override;
    void Start(const HttpCall& call, std::shared_ptr<HttpRequest> request) override;
    void Poll() override;

    struct Pending;

private:
    void* multi_ = nullptr;  // CURLM*
    std::map<void*, std::unique_ptr<Pending>> pending_;  // by CURL*
};

}  // namespace engine
