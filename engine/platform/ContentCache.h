#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// Content read once per resource path and shared afterwards; a path that could not be read stays none, so its
// error is logged once.
template <class T>
class ContentCache {
public:
    std::shared_ptr<const T> Get(std::string_view path, const std::function<std::shared_ptr<const T>()>& read) {
        std::lock_guard lock(mutex_);
        if (auto it = entries_.find(path); it != entries_.end()) return it->second;
        std::shared_ptr<const T> value = read();
        entries_.emplace(std::string(path), value);
        return value;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const T>, std::less<>> entries_;
};

}  // namespace engine
