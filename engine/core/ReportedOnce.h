#pragma once
#include <mutex>
#include <set>
#include <string>

#include "engine/core/EngineReset.h"

namespace engine {

// The keys of a warning that is logged once (a missing image, a missing effect). A new engine forgets them, so the
// first miss after a start is always reported. Safe to use from any thread.
class ReportedOnce {
public:
    ReportedOnce() {
        EngineReset::Add([this] {
            std::lock_guard lock(mutex_);
            keys_.clear();
        });
    }
    ReportedOnce(const ReportedOnce&) = delete;
    ReportedOnce& operator=(const ReportedOnce&) = delete;

    // True the first time a key is seen since the engine started.
    bool First(const std::string& key) {
        std::lock_guard lock(mutex_);
        return keys_.insert(key).second;
    }

private:
    std::mutex mutex_;
    std::set<std::string> keys_;
};

}  // namespace engine
