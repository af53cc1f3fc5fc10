/*
 * Gives one level's whole number as text, empty outside levels 0 to 3.
 */
#include "game/pacts/UpgradeableInt.h"

std::string UpgradeableInt::GetFormattedParameter(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= LevelCount) return std::string();
    return std::to_string(Values[std::size_t(levelIndex)]);
}
