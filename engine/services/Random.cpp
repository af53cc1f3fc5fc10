/*
 * Expands a 64-bit seed through SplitMix64 into a state and an increment, then steps the state
 * once per 32-bit draw. Integers, floats, directions and points are all computed from NextUInt, so
 * the draws made earlier decide what a later call returns. The static functions share one
 * generator, created on first use.
 */
#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::unique_ptr<Random>& Held() {
    static std::unique_ptr<Random> instance = std::make_unique<Random>();
    return instance;
}

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    // Spread the seed so nearby seeds (1, 2, 3...) start far apart.
    std::uint64_t x = seed;
    std::uint64_t initState = SplitMix64(x);
    // The increment must be odd for the state to pass through all 2^64 values before it repeats.
    increment_ = (SplitMix64(x) << 1u) | 1u;
    state_ = 0;
    NextUInt();
    state_ += initState;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = std::uint32_t(old >> 59u);
    // With rot 0 the left shift would be 32, undefined for a 32-bit value; the mask makes it 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    auto span = std::uint32_t(std::int64_t(hi) - std::int64_t(lo));
    // Lemire's multiply-and-reject: unbiased for every span.
    std::uint64_t m = std::uint64_t(NextUInt()) * span;
    auto low = std::uint32_t(m);
    if (low < span) {
        // This is 2^32 mod span: for span 6 it is 4, so a low word of 0 to 3 is drawn again.
        std::uint32_t threshold = std::uint32_t(-span) % span;
        while (low < threshold) {
            m = std::uint64_t(NextUInt()) * span;
            low = std::uint32_t(m);
        }
    }
    return int(std::int64_t(lo) + std::int64_t(m >> 32));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps: a uniform grid on [0, 1] that reaches both ends exactly.
    return float(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float lo, float hi) {
    float t = Value();
    // Rounding can make lo + (hi - lo) miss hi, so the top end is returned directly.
    if (t >= 1.0f) return hi;
    float v = lo + (hi - lo) * t;
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

glm::vec3 Random::OnUnitSphere() {
    // Archimedes: a uniform height and a uniform angle give a uniform point on the sphere.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, glm::two_pi<float>());
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius, so the cube root keeps the density even: 0.125 gives
// radius 0.5.
glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

glm::vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, glm::two_pi<float>());
    float r = std::sqrt(Value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Random& Random::Instance() { return *Held(); }

void Random::SetSeed(std::uint64_t seed) { Instance().Seed(seed); }

void Random::SetInstance(std::unique_ptr<Random> instance) {
    // The previous generator is destroyed here, so a reference kept from Instance() must not be
    // used afterwards.
    Held() = instance ? std::move(instance) : std::make_unique<Random>();
}

}  // namespace engine
