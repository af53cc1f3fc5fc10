/*
 * Turns one level's fractional number into short display text, or into an empty string when the
 * level lies outside 0 to 3.
 */
#include "game/pacts/UpgradeableFloat.h"

#include <cmath>
#include <cstdio>

std::string UpgradeableFloat::Format(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(value));
    std::string text(buffer);
    // Trailing zeros go, and the point with them when nothing follows it.
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0", so the sign is
    // dropped here.
    if (text == "-0") text = "0";
    return text;
}

std::string UpgradeableFloat::GetFormattedParameter(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= LevelCount) return std::string();
    return Format(Values[std::size_t(levelIndex)]);
}
