/*
 * Reads the time from a process-wide override when one is set, otherwise from the system clock,
 * and converts seconds to UTC dates.
 */
#include "engine/services/UtcClock.h"

#include <chrono>

namespace engine {
namespace {

std::optional<std::int64_t>& Override() {
    static std::optional<std::int64_t> fixed;
    return fixed;
}

}  // namespace

std::int64_t UtcClock::NowSeconds() {
    if (Override()) return *Override();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void UtcClock::SetOverride(std::optional<std::int64_t> seconds) { Override() = seconds; }

UtcClock::Date UtcClock::DateOf(std::int64_t seconds) {
    using namespace std::chrono;
    // floor rounds towards the past: -1 second gives 1969-12-31, where truncation would give
    // 1970-01-01.
    const sys_days day = floor<days>(sys_seconds(std::chrono::seconds(seconds)));
    const year_month_day ymd(day);
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

}  // namespace engine
