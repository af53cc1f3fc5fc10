#pragma once

// The music tracks, one looping source each.
enum class FXMusic : int {
    MAIN = 0,
    SHOP = 1,
    SLOTH = 2,
    WRATH = 3,
    ENVY = 4,
    GREED = 5,
    LUST = 6,
    PRIDE = 7,
    GLUTTONY = 8,
    DEVIL = 9,
    DIDIV_AMBIENCE = 10,
    DIDIV = 11,
};
