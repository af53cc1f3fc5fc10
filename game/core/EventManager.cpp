/*
 * Empties the whole bus by walking the event list, and turns an exception caught in a guarded
 * raise into one log line; a null exception pointer means something not derived from
 * std::exception.
 */
#include "game/core/EventManager.h"

#include <string>

#include "engine/core/Log.h"

void EventManager::ClearListeners() {
    ForEachEvent([](std::string_view, auto& event) { event.Clear(); });
}

void EventManager::LogGuardedError(std::string_view prefix, const std::exception* e) {
    std::string line(prefix);
    if (e) {
        line += e->what();
        line += ' ';
        line += engine::StackTraceOf(*e);
    } else {
        line += "unknown exception ";
        line += engine::CurrentStackTrace();
    }
    engine::Log::Error(line);
}
