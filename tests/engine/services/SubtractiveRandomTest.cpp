/*
 * Pins the seeded generator to exact raw samples and bounds, then checks how the clock turns
 * seconds into dates and takes an override. A change in seeding or sampling would alter the
 * sequence of a given seed, and the pinned values would show it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/services/SubtractiveRandom.h"
#include "engine/services/UtcClock.h"

TEST(SubtractiveRandom, RawSamplesOfKnownSeeds) {
    engine::SubtractiveRandom zero(0);
    // Each call advances the state, so these three hold in this order only.
    EXPECT_EQ(zero.InternalSample(), 1559595546);
    EXPECT_EQ(zero.InternalSample(), 1755192844);
    EXPECT_EQ(zero.InternalSample(), 1649316166);
    EXPECT_EQ(engine::SubtractiveRandom(42).InternalSample(), 1434747710);
    EXPECT_EQ(engine::SubtractiveRandom(-7).InternalSample(), 822959691);
    // The one seed without an absolute value is taken as the largest one.
    EXPECT_EQ(engine::SubtractiveRandom(INT_MIN).InternalSample(), 1559595546);
}

TEST(SubtractiveRandom, DrawsStayInRangeOverManySamples) {
    engine::SubtractiveRandom random(123456);
    for (int i = 0; i < 10000; ++i) {
        const int v = random.Next(23);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 23);
    }
}

TEST(UtcClock, DatesOfMoments) {
    struct Case {
        std::int64_t seconds;
        int year, month, day;
    };
    // The row for -1 needs division that rounds down: plain integer division by 86400 gives day 0,
    // which is 1970-01-01.
    const Case cases[] = {{0, 1970, 1, 1},
                          {1704067200, 2024, 1, 1},   // 2024-01-01 00:00:00
                          {1709251199, 2024, 2, 29},  // the last second of a leap day
                          {-1, 1969, 12, 31}};
    for (const Case& c : cases) {
        const engine::UtcClock::Date d = engine::UtcClock::DateOf(c.seconds);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
    }
    engine::UtcClock::SetOverride(42);
    EXPECT_EQ(engine::UtcClock::NowSeconds(), 42);
    // The override is static, so it is lifted here; a leftover 42 would fail the next check.
    engine::UtcClock::SetOverride(std::nullopt);
    EXPECT_GT(engine::UtcClock::NowSeconds(), 1700000000);
}
