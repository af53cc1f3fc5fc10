#pragma once

// The kinds of debuff; six of them have a class.
enum class DebuffType : int {
    INFECTIOUS_YAWN = 0,
    MONEY_LAUNDERING = 1,
    MIDNIGHT_SNACK = 2,
    UNFETTERED_RAGE = 3,
    COVERING_INDECENCY = 4,
    ETERNAL_GRUDGE = 5,
    HUBRIS = 6,
    MARTYS_OTHER_EYE = 7,
    INTERVENTION = 8,
    TRUE_EQUALITY = 9,
    BRICK_OF_BABEL = 10,
};
