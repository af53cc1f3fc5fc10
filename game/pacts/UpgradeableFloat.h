#pragma once
#include <array>
#include <string>

#include "game/pacts/UpgradeableParameter.h"

// A parameter with a fractional part, shown with at most two decimals and no trailing zeros ("0.5", "2", "0.33").
class UpgradeableFloat : public UpgradeableParameter {
public:
    UpgradeableFloat(std::string key, std::array<float, LevelCount> values)
        : UpgradeableParameter(std::move(key)), Values(values) {}

    const std::array<float, LevelCount> Values;

    // levelIndex is a pact's upgradeIndex, 0 to 3.
    float Evaluate(int levelIndex) const { return Values[std::size_t(levelIndex)]; }
    std::string GetFormattedParameter(int levelIndex) const override;

    // The "0.##" form of any value.
    static std::string Format(float value);
};
