#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/ContentReader.h"
#include "game/progression/CampaignLevel.h"

// The levels of a campaign file: {"Levels": [{"LevelType", "Encounters": [{"Enemy", "ScoreToAttain": [...]}]}]}.
// What is bad is logged with its file and key and left out: a level of an unknown type, an encounter without an
// enemy, a goal that is not a whole number from 1 to MAX_GOAL. The campaign check then refuses a campaign that is
// left short (a level without encounters, an enemy with fewer goals than phases).
class CampaignReader {
public:
    // Souls × Albedo × Rubedo a round can ask for; far above any authored goal, far below where 64 bits overflow.
    static constexpr std::int64_t MAX_GOAL = 1'000'000'000'000'000;

    static std::vector<Level> Read(const engine::ContentReader& file);
};
