#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/save/GameState.h"

// The saved run's file form: one JSON object, no pretty printing, its members in the record's order; nested records
// as objects, lists as arrays, tags as their numbers and a domain's bytes as an array of numbers 0..255.
namespace GameStateJson {

// What reading a file gave: the record, or why there is none.
struct ReadResult {
    std::optional<GameState> state;
    std::string error;
};

std::string Write(const GameState& state);

// A pure function of the bytes: the record, or an error for text that is not UTF-8 JSON, a member of the wrong type,
// a gamemode that is none of knownGamemodes, a pact level outside 1..4, a tag that names no tag, a negative index or
// a byte outside 0..255. The gold is held to 0..1,000,000. Members it does not know are ignored; missing ones keep
// the record's defaults.
ReadResult Read(std::span<const std::uint8_t> bytes, const std::vector<std::string>& knownGamemodes);

}  // namespace GameStateJson
