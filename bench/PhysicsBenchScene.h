#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// The benchmark's board: discs spread on a round board ringed by walls, each with a pseudo-random push. Both the
// engine scene and its raw-Bullet twin are built from this one description, so they simulate the same thing.
struct PhysicsBenchScene {
    struct Disc {
        glm::vec3 position;
        glm::vec3 velocity;
    };
    struct Wall {
        glm::vec3 position;
        float yawRadians;
    };

    static constexpr float kDiscRadius = 0.05f;     // m
    static constexpr float kDiscHeight = 0.1f;      // m, collision height (taller than the drawn disc)
    static constexpr float kDiscMass = 1.0f;        // kg
    static constexpr float kSpacing = 0.15f;        // m between disc centres on the starting grid
    static constexpr float kMaxSpeed = 3.0f;        // m/s, largest starting push on each axis
    static constexpr float kWallThickness = 0.1f;   // m
    static constexpr float kWallHeight = 0.2f;      // m
    static constexpr int kWallCount = 48;
    static constexpr float kDiscBounciness = 0.9f;  // restitution
    static constexpr float kWallBounciness = 1.0f;
    static constexpr float kDiscFriction = 0.1f;
    static constexpr float kBoardFriction = 0.0f;   // pieces glide; their own hook slows them

    float boardRadius = 1.43f;  // m
    glm::vec3 boardSize{0.0f};  // m, full extents of the board box, top face at y = 0
    glm::vec3 wallSize{0.0f};   // m
    std::vector<Disc> discs;
    std::vector<Wall> walls;

    explicit PhysicsBenchScene(int discCount) {
        boardRadius = std::max(1.43f, kSpacing * std::sqrt(float(discCount) / 3.14159265f) * 1.2f + 0.2f);
        boardSize = glm::vec3(2.0f * boardRadius + 1.0f, 0.2f, 2.0f * boardRadius + 1.0f);
        wallSize = glm::vec3(2.0f * 3.14159265f * boardRadius / kWallCount * 1.2f, kWallHeight, kWallThickness);
        for (int i = 0; i < kWallCount; ++i) {
            float a = 2.0f * 3.14159265f * float(i) / kWallCount;
            float r = boardRadius + 0.5f * kWallThickness;
            walls.push_back({glm::vec3(std::sin(a) * r, 0.5f * kWallHeight, std::cos(a) * r), a});
        }
        std::uint32_t seed = 12345u;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);  // [0, 1)
        };
        int side = int(std::ceil(std::sqrt(float(discCount) * 4.0f / 3.14159265f))) + 2;
        for (int row = 0; row < side && int(discs.size()) < discCount; ++row) {
            for (int col = 0; col < side && int(discs.size()) < discCount; ++col) {
                float x = (float(col) - 0.5f * float(side - 1)) * kSpacing;
                float z = (float(row) - 0.5f * float(side - 1)) * kSpacing;
                if (x * x + z * z > (boardRadius - 0.1f) * (boardRadius - 0.1f)) continue;
                glm::vec3 v((next() * 2.0f - 1.0f) * kMaxSpeed, 0.0f, (next() * 2.0f - 1.0f) * kMaxSpeed);
                discs.push_back({glm::vec3(x, 0.5f * kDiscHeight, z), v});
            }
        }
    }
};
