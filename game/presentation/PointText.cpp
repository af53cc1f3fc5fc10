/*
 * Turns numbers into the short text of the counters. Values below a thousand, and so all negative
 * ones, are written out in full.
 */
#include "game/presentation/PointText.h"

#include <charconv>
#include <cmath>

#include "engine/services/Mathf.h"

namespace {

// From a thousand on: divided by a thousand up to four times, with at most one decimal.
std::string Abbreviated(double v) {
    static const char* const suffixes[] = {"k", "M", "B", "T"};
    int divisions = 0;
    // 1,500,000 becomes 1500, then 1.5, giving "1.5M". The limit of four keeps the suffix index in
    // range, so larger values stay in "T".
    do {
        v /= 1000.0;
        ++divisions;
    } while (divisions < 4 && std::fabs(v) >= 1000.0);
    return engine::Mathf::Format(v, "0.#") + suffixes[divisions - 1];
}

}  // namespace

std::string PointText::AbbreviateInt(float v) {
    // NaN fails the comparison below and would otherwise be given a suffix.
    if (std::isnan(v)) return "NaN";
    if (v < 1000.0f) return engine::Mathf::Format(v, "0");
    return Abbreviated(double(v));
}

std::string PointText::AbbreviateInt(std::int64_t v) {
    if (v < 1000) return std::to_string(v);
    return Abbreviated(double(v));
}

std::string PointText::AbbreviateNumber(float v) {
    if (std::isnan(v)) return "NaN";
    if (v < 1000.0f) return PlainFloat(v);
    return Abbreviated(double(v));
}

std::string PointText::PlainFloat(float v) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    if (ec != std::errc()) return "0";
    // to_chars writes no terminating zero, so the string is built from the range.
    return std::string(text, end);
}
