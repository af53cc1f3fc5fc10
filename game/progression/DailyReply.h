#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The statistics server's answer to the daily query: "<first domain index>,<second domain index>,<run number>",
// each a base-10 signed 32-bit integer with white space allowed around it; parts after the third are ignored.
// Parsing stops at the first part that is missing or not an integer: the parts before it still count, and the fault
// says which part failed. Never throws; any bytes at all are safe to hand in.
struct DailyReply {
    static constexpr std::size_t MAX_BYTES = 1024;  // bytes; a real reply is a dozen, a longer one is refused whole

    std::array<std::int32_t, 3> values{};  // DailyRunID1, DailyRunID2, DailyRunNumber
    int parsed = 0;                         // how many of values are valid, in order
    std::string fault;                      // empty when all three parsed

    static DailyReply Parse(std::string_view reply);
    // One part: white space, an optional sign, decimal digits, white space; false when that is not what it is or
    // it does not fit in 32 bits.
    static bool ParseInt(std::string_view text, std::int32_t& out);
};
