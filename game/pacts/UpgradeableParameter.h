#pragma once
#include <string>

// One number of a pact's effect for each of the four pact levels, named in the description by its key.
class UpgradeableParameter {
public:
    static constexpr int LevelCount = 4;

    explicit UpgradeableParameter(std::string key) : Key(std::move(key)) {}
    virtual ~UpgradeableParameter() = default;

    // The description's placeholder name: "1" for a pact's first parameter, "2" for its second.
    const std::string Key;

    // The value at levelIndex (0 to 3) as text.
    virtual std::string GetFormattedParameter(int levelIndex) const = 0;
};
