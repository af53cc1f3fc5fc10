#pragma once
#include <array>
#include <cstdint>

namespace engine {

// A seeded generator whose draws are fixed by the value they must reproduce elsewhere (the daily run's domains):
// Knuth's subtractive method in one exact form, on signed 32-bit integers that wrap. Not for play: the game's own
// draws come from Random.
class SubtractiveRandom {
public:
    static constexpr std::int32_t MBIG = 2147483647;
    static constexpr std::int32_t MSEED = 161803398;

    explicit SubtractiveRandom(std::int32_t seed);

    // The next raw sample, 0 .. MBIG - 1.
    std::int32_t InternalSample();
    // A draw in 0 .. n - 1: the sample scaled by 1 / MBIG and by n, in double precision, truncated.
    std::int32_t Next(std::int32_t n);

private:
    std::array<std::int32_t, 56> seedArray{};  // entries 1 .. 55 are used
    int inext = 0;
    int inextp = 21;
};

}  // namespace engine
