#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A match's result: the players' GUIDs and their scores, in matching order.
struct MultiplayerPlacement {
    std::vector<std::string> Guids;
    std::vector<std::int64_t> Scores;
};
