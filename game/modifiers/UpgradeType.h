#pragma once

// Whether winning the upgrade is good news: the colour of its roulette pocket and the sound it is won with.
enum class UpgradeType : int { POSITIVE = 0, NEGATIVE = 1 };
