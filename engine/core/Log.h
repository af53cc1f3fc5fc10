#pragma once
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

// The engine log. Every line also reaches the registered callbacks (the statistics layer keeps them all).
class Log {
public:
    using Callback = std::function<void(LogLevel level, const std::string& message, const std::string& trace)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An exception reaching the log: its message and the stack trace it carries (or the catch site's).
    static void Exception(const std::exception& e);
    static void Exception(std::string_view message, std::string_view trace);

    static int AddCallback(Callback callback);
    static void RemoveCallback(int id);
    // Whether lines are echoed to stderr (on by default; tests may turn it off to keep output readable).
    static void SetEcho(bool echo);
    static void SetMinimumEchoLevel(LogLevel level);
};

// The current call stack as text, one frame a line; empty where none can be had.
std::string CurrentStackTrace(int skipFrames = 1);

// An exception that remembers where it was thrown.
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message);
    const std::string& StackTrace() const { return trace_; }

private:
    std::string trace_;
};

// The stack trace an exception carries: EngineError's own, otherwise the catch site's.
std::string StackTraceOf(const std::exception& e);

}  // namespace engine
