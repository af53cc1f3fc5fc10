/*
 * Checks the pure functions behind the daily run: drawing two indices from the date, choosing
 * between the server's indices and the date's, the countdown text, the storage key and integer
 * parsing. All of them take their time or text as arguments, so the tables need no clock, server
 * or fixture.
 */
#include <gtest/gtest.h>

#include "game/progression/ChooseMode.h"
#include "game/progression/DailyReply.h"
#include "game/progression/DailyRunMode.h"

namespace {

constexpr std::int64_t kJan1st2024 = 1704067200;  // 2024-01-01 00:00:00 UTC

}  // namespace

TEST(DailyRun, TheDateDrawsTwoDomains) {
    struct Case {
        const char* date;
        int n;
        int i1, i2;
    };
    // Both indices lie between 0 and n - 1, and they may be equal, as 20250615 shows with 1 and 1
    // out of 7. A list of one leaves only 0 for both.
    const Case cases[] = {{"20240101", 7, 0, 4},  {"20240101", 23, 2, 13}, {"20250615", 7, 1, 1},
                          {"20250615", 23, 5, 3}, {"20991231", 7, 6, 1},   {"20261228", 23, 16, 10},
                          {"20240101", 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " of " + std::to_string(c.n));
        EXPECT_EQ(DailyRunMode::DateIndices(c.date, c.n), std::make_pair(c.i1, c.i2));
    }
    // 86399 seconds after midnight is still the same UTC day; one more second starts the next.
    EXPECT_EQ(DailyRunMode::DateDigits(kJan1st2024 + 86399), "20240101");
    EXPECT_EQ(DailyRunMode::DateDigits(kJan1st2024 + 86400), "20240102");
}

TEST(DailyRun, TheServersIndicesWinOnlyWhenBothAreInTheList) {
    struct Case {
        const char* name;
        int s1, s2;
        int i1, i2;
    };
    // The list has 7 entries, so 6 is the last valid index. A single bad index discards the pair:
    // 3 and 7 give 0 and 4, the date's own draw for 20240101, and the valid 3 is not kept.
    const Case cases[] = {{"both valid", 5, 6, 5, 6},      {"the same twice", 2, 2, 2, 2},
                          {"no answer", -1, -1, 0, 4},     {"one past the end", 3, 7, 0, 4},
                          {"one negative", -2, 3, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DailyRunMode::ChooseIndices(c.s1, c.s2, 7, kJan1st2024 + 3600), std::make_pair(c.i1, c.i2));
    }
}

TEST(DailyRun, CountdownToTheNextMidnightUtc) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // At midnight itself a full 24 hours remain, not zero. The entry at -30 lies before the epoch,
    // where C++'s remainder is negative: used as it is, it would give 24h 0m 30s instead of 30
    // seconds.
    const Case cases[] = {{kJan1st2024 - 30, "0h 0m 30s"},
                          {kJan1st2024, "24h 0m 0s"},
                          {kJan1st2024 + 1, "23h 59m 59s"},
                          {kJan1st2024 + 12 * 3600 + 5 * 60 + 7, "11h 54m 53s"},
                          {-30, "0h 0m 30s"}};
    for (const Case& c : cases) EXPECT_EQ(DailyRunMode::TimeToReset(c.seconds), c.text);
}

TEST(DailyRun, TheDoneMarkNeedsTheServersRunNumber) {
    EXPECT_EQ(ChooseMode::DailyRunKey(128), "DailyRun-128");
    EXPECT_EQ(ChooseMode::DailyRunKey(0), "DailyRun-0");
    // Without a number there is no key, so an offline win cannot mark every later offline day as done.
    EXPECT_EQ(ChooseMode::DailyRunKey(-1), "");
}

TEST(DailyReply, IntegerParts) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Spaces around the number and a leading sign are accepted, while a space inside it is not.
    // The limits of 32 bits are tested on both sides, and the twenty-digit entry is too large even
    // for 64 bits.
    const Case cases[] = {{"0", true, 0},         {" -12 ", true, -12},         {"+7", true, 7},
                          {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
                          {"2147483648", false, 0}, {"-2147483649", false, 0}, {"", false, 0},
                          {" ", false, 0},         {"-", false, 0},            {"1 2", false, 0},
                          {"0x10", false, 0},      {"1.5", false, 0},          {"99999999999999999999", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t v = 0;
        EXPECT_EQ(DailyReply::ParseInt(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}
