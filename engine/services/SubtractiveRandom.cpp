/*
 * Fills a 55-entry table from the seed, then produces each sample by subtracting two table entries
 * and storing the result back. The table and both indices change with every sample, so results
 * depend on the seed and the number of earlier calls.
 */
#include "engine/services/SubtractiveRandom.h"

#include <cstdlib>

namespace engine {
namespace {

// Signed 32-bit arithmetic that wraps, done in unsigned so it is defined behaviour.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // INT32_MIN has no positive counterpart, so MBIG stands in; seeds 5 and -5 give the same
    // sequence.
    const std::int32_t d = seed == INT32_MIN ? MBIG : std::abs(seed);
    std::int32_t mj = Sub(MSEED, d);
    seedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 .. 54 reaches each slot 1 .. 54 once: 21, 42, 8 and
        // so on.
        const int ii = (21 * i) % 55;
        seedArray[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, MBIG);
        mj = seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            seedArray[i] = Sub(seedArray[i], seedArray[1 + (i + 30) % 55]);
            if (seedArray[i] < 0) seedArray[i] = Add(seedArray[i], MBIG);
        }
    }
}

std::int32_t SubtractiveRandom::InternalSample() {
    if (++inext >= 56) inext = 1;
    if (++inextp >= 56) inextp = 1;
    std::int32_t r = Sub(seedArray[inext], seedArray[inextp]);
    // Keeps the sample below MBIG, so the scaled value in Next stays below n.
    if (r == MBIG) --r;
    if (r < 0) r = Add(r, MBIG);
    seedArray[inext] = r;
    return r;
}

std::int32_t SubtractiveRandom::Next(std::int32_t n) {
    // The order of the two products is part of the result.
    return static_cast<std::int32_t>(static_cast<double>(InternalSample()) * (1.0 / MBIG) * n);
}

}  // namespace engine
