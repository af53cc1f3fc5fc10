#pragma once
#include <cstdint>
#include <optional>

namespace engine {

// The calendar: seconds since 1970-01-01 00:00 UTC. Tests stand the clock still at a chosen moment.
class UtcClock {
public:
    static std::int64_t NowSeconds();
    // A fixed moment in place of the system clock; nullopt goes back to it.
    static void SetOverride(std::optional<std::int64_t> seconds);

    struct Date {
        int year = 1970;
        int month = 1;  // 1 .. 12
        int day = 1;    // 1 .. 31
    };
    // The UTC calendar date of a moment (proleptic Gregorian, also before 1970).
    static Date DateOf(std::int64_t seconds);
};

}  // namespace engine
