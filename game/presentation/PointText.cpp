#include "game/presentation/PointText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// From a thousand on: divided by a thousand up to four times, with at most one decimal.
std::string Abbreviated(double v) {
    static const char* const suffixes[] = {"k", "M", "B", "T"};
    int divisions = 0;
    do {
        v /= 1000.0;
        ++divisions;
    } while (divisions < 4 && std::fabs(v) >= 1000.0);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", v);
    std::string s = text;
    // "0.#": a zero decimal is not written.
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s + suffixes[divisions - 1];
}

std::string Whole(double v) {
    // Halves away from zero, as the "0" format rounds.
    const double r = std::round(v);
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", r == 0.0 ? 0.0 : r);
    return text;
}

}  // namespace

std::string PointText::AbbreviateInt(float v) {
    if (std::isnan(v)) return "NaN";
    if (v < 1000.0f) return Whole(double(v));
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
    return std::string(text, end);
}
