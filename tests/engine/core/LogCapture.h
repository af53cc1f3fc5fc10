/*
 * Registers a log callback for the object's lifetime and stores level and message of each line, so
 * a test can count lines by level and by pieces of their text. The trace passed to the callback is
 * not kept.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Collects every log line while it lives (and keeps them off stderr), for tests that check what was said.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string message;
    };

    LogCapture() {
        engine::Log::SetEcho(false);
        // The callback holds `this`, so the object must stay where it is until the destructor
        // removes the callback.
        id_ = engine::Log::AddCallback([this](engine::LogLevel level, const std::string& message, const std::string&) {
            lines.push_back({level, message});
        });
    }
    ~LogCapture() {
        engine::Log::RemoveCallback(id_);
        engine::Log::SetEcho(true);
    }
    // A copy would share the callback id, and both destructors would try to remove it.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines at `level` that contain every one of `parts`.
    int Count(engine::LogLevel level, std::initializer_list<std::string> parts = {}) const {
        // With no parts given, every line at the level counts. Levels must match exactly, so
        // Errors() leaves out lines logged as Exception.
        int n = 0;
        for (const Line& line : lines) {
            if (line.level != level) continue;
            bool all = true;
            for (const std::string& part : parts) all = all && line.message.find(part) != std::string::npos;
            n += all;
        }
        return n;
    }
    int Errors(std::initializer_list<std::string> parts = {}) const { return Count(engine::LogLevel::Error, parts); }
    int Warnings(std::initializer_list<std::string> parts = {}) const {
        return Count(engine::LogLevel::Warning, parts);
    }
    std::string All() const {
        std::string out;
        for (const Line& line : lines) out += line.message + "\n";
        return out;
    }
    void Clear() { lines.clear(); }

    std::vector<Line> lines;

private:
    int id_ = 0;
};
