/*
 * Turns the server's comma-separated text into up to three integers without throwing. Parse cuts
 * the text at the commas and hands each piece to ParseInt, and parsed rises only after a piece
 * succeeds, so a caller can use that many values even when fault is set.
 */
#include "game/progression/DailyReply.h"

#include <limits>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// On failure out is left untouched, so a failed part keeps its initial 0 in values.
bool DailyReply::ParseInt(std::string_view text, std::int32_t& out) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin == end) return false;
    bool negative = false;
    if (text[begin] == '+' || text[begin] == '-') {
        negative = text[begin] == '-';
        ++begin;
    }
    // A sign with no digits after it is refused.
    if (begin == end) return false;
    // Accumulated as a magnitude up to 2^31, so the lowest value parses and anything past it is refused early.
    const std::int64_t limit = negative ? std::int64_t(1) << 31 : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        // Cannot overflow: magnitude is at most 2^31 before this step, and ten times that plus 9
        // fits easily in 64 bits.
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return false;
    }
    out = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

DailyReply DailyReply::Parse(std::string_view reply) {
    DailyReply result;
    if (reply.size() > MAX_BYTES) {
        result.fault = "the daily reply is " + std::to_string(reply.size()) + " bytes long, over the limit of " +
                       std::to_string(MAX_BYTES);
        return result;
    }
    std::size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        // For "3,7" the start after the second part is 4, past the size of 3, so part 3 is
        // reported as missing. For "3,7," it is 4 with a size of 4, so part 3 is an empty piece
        // and fails in ParseInt instead.
        if (start > reply.size()) {
            result.fault = "the daily reply has no part " + std::to_string(part + 1);
            return result;
        }
        const std::size_t comma = reply.find(',', start);
        const std::size_t stop = comma == std::string_view::npos ? reply.size() : comma;
        if (!ParseInt(reply.substr(start, stop - start), result.values[part])) {
            result.fault = "part " + std::to_string(part + 1) + " of the daily reply is not a whole number";
            return result;
        }
        result.parsed = part + 1;
        // Past the end once there is no comma left, so a missing part is told apart from an empty one.
        start = comma == std::string_view::npos ? reply.size() + 1 : comma + 1;
    }
    return result;
}
