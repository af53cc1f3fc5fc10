#pragma once
#include <cstdint>

// What one ended round left: the counters rounded half to even, the gold, and the player's pacts by level and rarity.
struct ScoreReport {
    std::int32_t Souls = 0;
    std::int32_t Albedo = 0;
    std::int32_t Rubedo = 0;
    std::int32_t Gold = 0;
    std::int32_t PactLevels = 0;
    std::int32_t CommonCount = 0;
    std::int32_t RareCount = 0;
    std::int32_t LegendaryCount = 0;
};
