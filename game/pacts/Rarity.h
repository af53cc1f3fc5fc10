#pragma once
#include <optional>
#include <string_view>

// How rare an ability is. NONE is not a fourth rarity: it shares RARE's value, and every test is made on the value,
// so a NONE asset is a rare one everywhere. No rarity has the value 2.
enum class Rarity : int { COMMON = 3, RARE = 1, LEGENDARY = 0, NONE = 1 };

// The rarity an authored name stands for ("COMMON", "RARE", "LEGENDARY", "NONE"), or none.
std::optional<Rarity> RarityFromName(std::string_view name);
