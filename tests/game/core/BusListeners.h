#pragma once
#include <cstddef>
#include <map>
#include <string>

#include "game/core/EventManager.h"

// Live listeners on every bus event, by the event's name; the listener hook of a family's conformance bench.
inline std::map<std::string, std::size_t> BusListenerCounts() {
    std::map<std::string, std::size_t> counts;
    EventManager::ForEachEvent(
        [&](std::string_view name, const auto& event) { counts[std::string(name)] = event.ListenerCount(); });
    return counts;
}
