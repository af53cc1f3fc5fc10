/*
 * Pins down how numbers in braces are taken out of a text. Strip drops the well-formed tags from a
 * whole string, while Read takes one tag from the index of its opening brace and gives back the
 * pause and the place to go on from. Read answers bad input with a warning and a usable End, so
 * the tests check the log along with the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/presentation/PauseTag.h"

namespace {

// Collects warnings for as long as it lives, with the log's echo off. The callback holds this
// object's address, so it must stay where it was built and be removed before the vector goes.
struct LogCapture {
    std::vector<std::string> warnings;
    int id;
    LogCapture() {
        engine::Log::SetEcho(false);
        id = engine::Log::AddCallback([this](engine::LogLevel level, const std::string& m, const std::string&) {
            if (level == engine::LogLevel::Warning) warnings.push_back(m);
        });
    }
    ~LogCapture() {
        engine::Log::RemoveCallback(id);
        engine::Log::SetEcho(true);
    }
};

}  // namespace

TEST(PauseTagTest, StripRemovesOnlyWellFormedTags) {
    struct Case {
        const char* in;
        const char* want;
    };
    const Case cases[] = {
        {"abcd{1.5}efg", "abcdefg"},
        {"{2}start", "start"},
        {"end{10}", "end"},
        {"a{1}{2}b", "ab"},
        {"keep {x} and {1.} and {.5} and {}", "keep {x} and {1.} and {.5} and {}"},
        {"open {3", "open {3"},
        {"<color=red>{0.25}hot</color>", "<color=red>hot</color>"},
        {"{{1}}", "{}"},
        {"café{1}ü", "caféü"},
    };
    for (const Case& c : cases) EXPECT_EQ(PauseTag::Strip(c.in), c.want) << c.in;
}

TEST(PauseTagTest, ReadGivesSecondsAndTheIndexPastTheTag) {
    LogCapture log;
    std::string m = "abcd{1.5}efg";
    PauseTag tag = PauseTag::Read(m, 4);
    EXPECT_FLOAT_EQ(tag.Seconds, 1.5f);
    // The tag opens at 4 and closes at 8, so reading goes on at 9.
    EXPECT_EQ(tag.End, 9u);
    EXPECT_EQ(PauseTag::Read("{12}", 0).Seconds, 12.0f);
    EXPECT_TRUE(log.warnings.empty());
}

TEST(PauseTagTest, BadTagsWarnAndPauseNothing) {
    struct Case {
        const char* in;
        std::size_t end;
        const char* warning;
    };
    // The forms 1e3 and inf are refused although a C float parser would take them. End still lands
    // past the brace: {x} spans 2 to 4 and gives 5.
    const Case cases[] = {
        {"ab{x}cd", 5, "Pause tag is not a number: \"x\"; pausing 0 s."},
        {"ab{}cd", 4, "Pause tag is not a number: \"\"; pausing 0 s."},
        {"ab{-1}cd", 6, "Pause tag is not a number: \"-1\"; pausing 0 s."},
        {"ab{1e3}cd", 7, "Pause tag is not a number: \"1e3\"; pausing 0 s."},
        {"ab{inf}", 7, "Pause tag is not a number: \"inf\"; pausing 0 s."},
    };
    for (const Case& c : cases) {
        LogCapture log;
        PauseTag tag = PauseTag::Read(c.in, 2);
        EXPECT_EQ(tag.Seconds, 0.0f) << c.in;
        EXPECT_EQ(tag.End, c.end) << c.in;
        ASSERT_EQ(log.warnings.size(), 1u) << c.in;
        EXPECT_EQ(log.warnings[0], c.warning);
    }
}

TEST(PauseTagTest, UnclosedTagRunsToTheEndAndReadsWhatFollows) {
    LogCapture log;
    PauseTag number = PauseTag::Read("ab{2.5", 2);
    EXPECT_FLOAT_EQ(number.Seconds, 2.5f);
    EXPECT_EQ(number.End, 6u);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0], "Parsing error, no '}' detected.");

    LogCapture log2;
    PauseTag text = PauseTag::Read("ab{oops", 2);
    EXPECT_EQ(text.Seconds, 0.0f);
    EXPECT_EQ(text.End, 7u);
    // The first capture is still listening too, so the count is taken from the second one.
    EXPECT_EQ(log2.warnings.size(), 2u);
    PauseTag last = PauseTag::Read("ab{", 2);
    EXPECT_EQ(last.Seconds, 0.0f);
    EXPECT_EQ(last.End, 3u);
}
