#include "engine/services/CurlTransport.h"

#include <curl/curl.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// What the worker hands back for one call.
struct Reply {
    std::uint64_t call = 0;
    long status = 0;
    std::string body;
    std::string error;
};

// One call in flight, owned by the worker.
struct Pending {
    std::uint64_t call = 0;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* pending = static_cast<Pending*>(user);
    size_t n = size * count;
    if (pending->body.size() + n > CurlTransport::MAX_REPLY_BYTES) {
        pending->tooLong = true;
        return 0;  // makes curl stop with a write error
    }
    pending->body.append(data, n);
    return n;
}

void Finish(HttpRequest& request, long status, std::string body, std::string error) {
    request.status = status;
    request.body = std::move(body);
    request.error = std::move(error);
    request.done = true;
}

}  // namespace

// Everything both threads touch. The worker keeps its own reference, so it may outlive the transport.
struct CurlTransport::Shared {
    std::mutex mutex;
    std::deque<std::pair<std::uint64_t, HttpCall>> calls;  // started, not yet taken by the worker
    std::vector<Reply> replies;                            // finished, not yet handed over by Poll
    bool stop = false;
    CURLM* multi = nullptr;  // used by the worker only, but for curl_multi_wakeup

    // The worker's loop: takes new calls, drives the transfers, and sleeps in curl until there is work.
    void Run();
    CURL* Begin(std::uint64_t call, const HttpCall& what, std::map<CURL*, std::unique_ptr<Pending>>& pending,
                std::vector<Reply>& done);
};

CURL* CurlTransport::Shared::Begin(std::uint64_t call, const HttpCall& what,
                                   std::map<CURL*, std::unique_ptr<Pending>>& pending, std::vector<Reply>& done) {
    auto p = std::make_unique<Pending>();
    p->call = call;
    CURL* easy = curl_easy_init();
    if (!easy) {
        done.push_back({call, 0, {}, "the HTTP client is not available"});
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_URL, what.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in a game process
    // Cleaning up a call whose name lookup is still running would wait for the resolver thread (seconds when the
    // name server is slow); this lets it finish on its own instead.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, what.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, what.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, p.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, p->errorText);
    if (!what.trustedCertificatesPem.empty()) {
        curl_blob roots{const_cast<char*>(what.trustedCertificatesPem.data()), what.trustedCertificatesPem.size(),
                        CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &roots);
    }
    if (what.method == HttpMethod::POST) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(what.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, what.body.c_str());
    }
    if (!what.header.empty()) {
        p->headers = curl_slist_append(nullptr, what.header.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, p->headers);
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        curl_slist_free_all(p->headers);
        done.push_back({call, 0, {}, "cannot start the request"});
        return nullptr;
    }
    pending[easy] = std::move(p);
    return easy;
}

void CurlTransport::Shared::Run() {
    std::map<CURL*, std::unique_ptr<Pending>> pending;
    for (;;) {
        std::deque<std::pair<std::uint64_t, HttpCall>> fresh;
        {
            std::lock_guard lock(mutex);
            if (stop) break;
            fresh.swap(calls);
        }
        std::vector<Reply> done;
        for (auto& [call, what] : fresh) Begin(call, what, pending, done);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto it = pending.find(easy);
            if (it != pending.end()) {
                Pending& p = *it->second;
                Reply reply{p.call, 0, {}, {}};
                if (p.tooLong) {
                    reply.error = "reply too long";
                } else if (result != CURLE_OK) {
                    reply.error = p.errorText[0] ? p.errorText : curl_easy_strerror(result);
                } else {
                    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
                    reply.body = std::move(p.body);
                }
                curl_slist_free_all(p.headers);
                done.push_back(std::move(reply));
                pending.erase(it);
            }
            curl_easy_cleanup(easy);
        }
        if (!done.empty()) {
            std::lock_guard lock(mutex);
            for (auto& reply : done) replies.push_back(std::move(reply));
        }
        // Sleeps until a socket is ready, a new call or the stop wakes it, or curl's own timers are due.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, p] : pending) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(p->headers);
    }
    curl_multi_cleanup(multi);
}

CurlTransport::CurlTransport() : shared_(std::make_shared<Shared>()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    shared_->multi = curl_multi_init();
    if (!shared_->multi) {
        Log::Error("Cannot start the HTTP client (curl_multi_init failed)");
        return;
    }
    worker_ = std::thread([shared = shared_] { shared->Run(); });
}

CurlTransport::~CurlTransport() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->stop = true;
        }
        curl_multi_wakeup(shared_->multi);
        // Prompt: the worker is at most inside one curl_multi_perform, which never waits for the network, and its
        // clean-up leaves running name lookups to finish on their own.
        worker_.join();
    }
    for (auto& [call, request] : waiting_) Finish(*request, 0, {}, "cancelled");
}

void CurlTransport::Start(const HttpCall& call, std::shared_ptr<HttpRequest> request) {
    if (!worker_.joinable()) {
        Finish(*request, 0, {}, "the HTTP client is not available");
        return;
    }
    const std::uint64_t number = nextCall_++;
    waiting_[number] = std::move(request);
    {
        std::lock_guard lock(shared_->mutex);
        shared_->calls.emplace_back(number, call);
    }
    curl_multi_wakeup(shared_->multi);
}

void CurlTransport::Poll() {
    if (waiting_.empty()) return;
    std::vector<Reply> replies;
    {
        std::lock_guard lock(shared_->mutex);
        replies.swap(shared_->replies);
    }
    for (auto& reply : replies) {
        auto it = waiting_.find(reply.call);
        if (it == waiting_.end()) continue;
        Finish(*it->second, reply.status, std::move(reply.body), std::move(reply.error));
        waiting_.erase(it);
    }
}

}  // namespace engine
