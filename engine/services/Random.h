#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace engine {

// The game's random numbers: PCG32 with our own mappings, so a seed gives the same draws on every machine
// and library version (std distributions differ between them).
// Ranges: Range(int lo, int hi) gives lo..hi-1 (lo when hi <= lo); Range(float lo, float hi) gives lo..hi, both
// ends included; Value() gives 0..1, both included.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL);
    virtual ~Random() = default;

    void Seed(std::uint64_t seed);
    // The raw 32-bit draw every mapping is built on; a replacement for tests overrides this.
    virtual std::uint32_t NextUInt();

    int Range(int lo, int hi);
    float Range(float lo, float hi);
    float Value();
    glm::vec3 OnUnitSphere();
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();

    // The one generator the game draws from.
    static Random& Instance();
    static void SetSeed(std::uint64_t seed);
    // Replaces the instance (tests); nullptr restores a fresh default generator.
    static void SetInstance(std::unique_ptr<Random> instance);

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace engine
