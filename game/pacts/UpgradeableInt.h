#pragma once
#include <array>
#include <string>

#include "game/pacts/UpgradeableParameter.h"

// A whole-number parameter, shown as a plain decimal ("-1", "12").
class UpgradeableInt : public UpgradeableParameter {
public:
    UpgradeableInt(std::string key, std::array<int, LevelCount> values)
        : UpgradeableParameter(std::move(key)), Values(values) {}

    const std::array<int, LevelCount> Values;

    // levelIndex is a pact's upgradeIndex, 0 to 3.
    int Evaluate(int levelIndex) const { return Values[std::size_t(levelIndex)]; }
    std::string GetFormattedParameter(int levelIndex) const override;
};
