#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpTransport.h"

namespace engine {

// Answers calls from a script, for tests: no network. Each Poll brings every waiting call one poll closer to its
// reply; an address with no scripted reply left fails with "no scripted reply".
class FakeHttpTransport : public HttpTransport {
public:
    struct Reply {
        long status = 200;
        std::string body;
        std::string error;  // a transport failure instead of a reply
        int polls = 1;      // polls until it arrives
    };

    // Queues a reply for the next call to this exact address.
    void Script(const std::string& url, Reply reply);
    // Every call made so far, in order.
    const std::vector<HttpCall>& Calls() const { return calls_; }

    void Start(const HttpCall& call, std::shared_ptr<HttpRequest> request) override;
    void Poll() override;

private:
    struct Waiting {
        std::shared_ptr<HttpRequest> request;
        Reply reply;
    };
    std::map<std::string, std::deque<Reply>> script_;
    std::vector<HttpCall> calls_;
    std::vector<Waiting> waiting_;
};

}  // namespace engine
