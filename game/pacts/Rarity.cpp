/*
 * Matches authored names exactly, case included; an empty or unknown name gives nullopt, not NONE.
 */
#include "game/pacts/Rarity.h"

std::optional<Rarity> RarityFromName(std::string_view name) {
    if (name == "COMMON") return Rarity::COMMON;
    if (name == "RARE") return Rarity::RARE;
    if (name == "LEGENDARY") return Rarity::LEGENDARY;
    if (name == "NONE") return Rarity::NONE;
    return std::nullopt;
}
