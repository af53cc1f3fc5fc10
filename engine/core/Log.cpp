/*
 * Sends log lines to stderr and to registered callbacks, and turns call stacks into readable text.
 * The logging calls end in Write, which takes settings and callbacks from one shared,
 * mutex-guarded state. Exceptions bring a trace: an EngineError captures its own when constructed,
 * while others get the stack of the place that logs them.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Callback> callbacks;
    int nextId = 1;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

// Settings and callbacks are copied under the lock and the callbacks run after it is released, so
// one that adds or removes a callback does not deadlock on the mutex. A callback removed meanwhile
// by another thread may therefore still get this line.
void Write(LogLevel level, std::string_view message, std::string_view trace) {
    auto& state = State();
    std::vector<Log::Callback> callbacks;
    bool echo;
    {
        std::lock_guard lock(state.mutex);
        // The level limit applies to the echo alone; callbacks receive lower levels too. The
        // comparison relies on the order in which LogLevel declares its values.
        echo = state.echo && level >= state.minimumEcho;
        for (auto& [id, cb] : state.callbacks) callbacks.push_back(cb);
    }
    if (echo) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        if (!trace.empty()) std::fprintf(stderr, "%.*s\n", int(trace.size()), trace.data());
    }
    std::string m(message), t(trace);
    // A callback that logs or throws must not take the log down with it.
    for (auto& cb : callbacks) {
        try {
            cb(level, m, t);
        } catch (...) {
        }
    }
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message, {}); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message, {}); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message, {}); }
void Log::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what(), StackTraceOf(e)); }
void Log::Exception(std::string_view message, std::string_view trace) { Write(LogLevel::Exception, message, trace); }

int Log::AddCallback(Callback callback) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up and are not reused, so removing an old id twice does not drop a newer callback.
    int id = state.nextId++;
    state.callbacks[id] = std::move(callback);
    return id;
}

void Log::RemoveCallback(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.callbacks.erase(id);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Log::SetMinimumEchoLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimumEcho = level;
}

std::string CurrentStackTrace(int skipFrames) {
    void* frames[64];
    int count = backtrace(frames, 64);
    // backtrace_symbols returns one malloc block that holds the strings too, so a single free
    // releases everything.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    if (!symbols) return {};
    std::string out;
    for (int i = skipFrames; i < count; ++i) {
        std::string line = symbols.get()[i];
        // "binary(mangled+0x12) [0x...]": demangle the middle where we can.
        auto open = line.find('(');
        auto plus = line.find('+', open == std::string::npos ? 0 : open);
        // For "app(_Z3foov+0x12)", open is 3 and plus is 11, so the 7 characters from index 4 are
        // demangled to "foo()". A frame without a symbol, "app(+0x12)", has plus at open + 1 and
        // keeps its raw text.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            std::unique_ptr<char, decltype(&std::free)> demangled(
                abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
            if (status == 0 && demangled) line = "  at " + std::string(demangled.get());
            else line = "  at " + line;
        } else {
            line = "  at " + line;
        }
        out += line;
        out += '\n';
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// Skips two frames, CurrentStackTrace and this constructor, so that the trace starts where the
// error is created.
EngineError::EngineError(const std::string& message) : std::runtime_error(message), trace_(CurrentStackTrace(2)) {}

std::string StackTraceOf(const std::exception& e) {
    if (auto* engineError = dynamic_cast<const EngineError*>(&e)) return engineError->StackTrace();
    return CurrentStackTrace(2);
}

}  // namespace engine
