/*
 * Answers HTTP calls from replies queued per URL instead of a network. Start records the call and
 * takes the oldest reply for its URL; the request is completed only in a later Poll.
 */
#include "engine/services/FakeHttpTransport.h"

namespace engine {

void FakeHttpTransport::Script(const std::string& url, Reply reply) { script_[url].push_back(std::move(reply)); }

void FakeHttpTransport::Start(const HttpCall& call, std::shared_ptr<HttpRequest> request) {
    calls_.push_back(call);
    Reply reply;
    auto it = script_.find(call.url);
    if (it != script_.end() && !it->second.empty()) {
        reply = std::move(it->second.front());
        it->second.pop_front();
    } else {
        reply.status = 0;
        reply.error = "no scripted reply";
    }
    waiting_.push_back({std::move(request), std::move(reply)});
}

void FakeHttpTransport::Poll() {
    std::vector<Waiting> still;
    for (auto& w : waiting_) {
        // Counts down before testing: a reply with polls 3 arrives at the third Poll, one with 1
        // or less at the first.
        if (--w.reply.polls > 0) {
            still.push_back(std::move(w));
            continue;
        }
        // An error overrides the scripted status and body.
        w.request->status = w.reply.error.empty() ? w.reply.status : 0;
        w.request->body = w.reply.error.empty() ? w.reply.body : "";
        w.request->error = w.reply.error;
        w.request->done = true;
    }
    waiting_ = std::move(still);
}

}  // namespace engine
