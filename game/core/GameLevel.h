#pragma once
#include <string>

// The layers of the descent; also names whose voice a speaker talks with.
enum class GameLevel : int {
    NONE = 0,
    SLOTH = 1,
    GLUTTONY = 2,
    GREED = 3,
    LUST = 4,
    ENVY = 5,
    WRATH = 6,
    PRIDE = 7,
    DEVIL = 8,
    DIDIV = 9,
    RURAV = 10,
    IMP = 11,
};

// The value's own name ("GREED"); resource folders are named after it.
inline const char* GameLevelName(GameLevel level) {
    switch (level) {
        case GameLevel::NONE: return "NONE";
        case GameLevel::SLOTH: return "SLOTH";
        case GameLevel::GLUTTONY: return "GLUTTONY";
        case GameLevel::GREED: return "GREED";
        case GameLevel::LUST: return "LUST";
        case GameLevel::ENVY: return "ENVY";
        case GameLevel::WRATH: return "WRATH";
        case GameLevel::PRIDE: return "PRIDE";
        case GameLevel::DEVIL: return "DEVIL";
        case GameLevel::DIDIV: return "DIDIV";
        case GameLevel::RURAV: return "RURAV";
        case GameLevel::IMP: return "IMP";
    }
    return "NONE";
}

// The level of a name as GameLevelName gives it; false for any other text.
inline bool ParseGameLevel(const std::string& name, GameLevel& out) {
    for (int i = 0; i <= int(GameLevel::IMP); ++i) {
        if (name == GameLevelName(GameLevel(i))) {
            out = GameLevel(i);
            return true;
        }
    }
    return false;
}
