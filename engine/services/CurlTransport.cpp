#include "engine/services/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

struct CurlTransport::Pending {
    std::shared_ptr<HttpRequest> request;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* pending = static_cast<CurlTransport::Pending*>(user);
    size_t n = size * count;
    if (pending->body.size() + n > CurlTransport::MAX_REPLY_BYTES) {
        pending->tooLong = true;
        return 0;  // makes curl stop with a write error
    }
    pending->body.append(data, n);
    return n;
}

void Finish(CurlTransport::Pending& pending, long status, std::string error) {
    auto& request = *pending.request;
    request.status = status;
    request.body = std::move(pending.body);
    request.error = std::move(error);
    request.done = true;
}

}  // namespace

CurlTransport::CurlTransport() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("Cannot start the HTTP client (curl_multi_init failed)");
}

CurlTransport::~CurlTransport() {
    for (auto& [easy, pending] : pending_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
        curl_easy_cleanup(static_cast<CURL*>(easy));
        curl_slist_free_all(pending->headers);
        Finish(*pending, 0, "cancelled");
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Start(const HttpCall& call, std::shared_ptr<HttpRequest> request) {
    auto pending = std::make_unique<Pending>();
    pending->request = std::move(request);
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        Finish(*pending, 0, "the HTTP client is not available");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in a game process
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, call.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, call.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, pending.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, pending->errorText);
    if (call.method == HttpMethod::POST) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(call.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, call.body.c_str());
    }
    if (!call.header.empty()) {
        pending->headers = curl_slist_append(nullptr, call.header.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, pending->headers);
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        curl_slist_free_all(pending->headers);
        Finish(*pending, 0, "cannot start the request");
        return;
    }
    pending_[easy] = std::move(pending);
}

void CurlTransport::Poll() {
    if (!multi_ || pending_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        auto it = pending_.find(easy);
        curl_multi_remove_handle(multi, easy);
        if (it == pending_.end()) {
            curl_easy_cleanup(easy);
            continue;
        }
        auto& pending = *it->second;
        long status = 0;
        std::string error;
        if (pending.tooLong) {
            error = "reply too long";
        } else if (result != CURLE_OK) {
            error = pending.errorText[0] ? pending.errorText : curl_easy_strerror(result);
        } else {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        }
        curl_easy_cleanup(easy);
        curl_slist_free_all(pending.headers);
        Finish(pending, status, std::move(error));
        pending_.erase(it);
    }
}

}  // namespace engine
