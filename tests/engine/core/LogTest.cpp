/*
 * Registers a callback, logs at three levels and checks what arrived, in order. Echo is off
 * meanwhile to keep the lines out of the test output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

using namespace engine;

TEST(Log, CallbacksSeeEveryLineAndEngineErrorsCarryTheirTrace) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    std::string trace;
    int id = Log::AddCallback([&](LogLevel level, const std::string& m, const std::string& t) {
        seen.emplace_back(level, m);
        // Overwritten by each line, so in the end it holds the trace of the exception, the last
        // line seen.
        trace = t;
    });
    Log::SetEcho(false);
    Log::Info("a");
    Log::Warning("b");
    try {
        throw EngineError("boom");
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    Log::RemoveCallback(id);
    Log::Info("unseen");
    Log::SetEcho(true);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, LogLevel::Info);
    EXPECT_EQ(seen[1].first, LogLevel::Warning);
    EXPECT_EQ(seen[2].first, LogLevel::Exception);
    EXPECT_EQ(seen[2].second, "boom");
    EXPECT_FALSE(trace.empty());
}
