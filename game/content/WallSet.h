#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class ContentReader;
}

// One wall of a wall set, on the board's plane (x, z), units and degrees.
struct WallPiece {
    enum class Shape { BOX, PEG };
    Shape Kind = Shape::BOX;
    glm::vec2 At{0.0f};      // centre on the board
    glm::vec2 Size{0.3f, 0.05f};  // a box's length (along its own x) and thickness
    float Radius = 0.06f;    // a peg's
    float Angle = 0.0f;      // a box's turn about the vertical, degrees
};

// The walls an enemy puts on the match board, from a data file: the encounter walls under "Prefabs/BoardWalls/"
// and the behaviours' wall sets under "Prefabs/UtilityWalls/". A set with a spin turns its walls about the board's
// centre.
struct WallSet {
    static constexpr float Smallest = 0.001f;  // units: the thinnest wall
    static constexpr float Largest = 10.0f;    // units: far past the board's edge

    std::vector<WallPiece> Walls;
    glm::vec3 Spin{0.0f};  // degrees per second about the vertical (y) and the other axes; zero for none
    float Height = 0.12f;  // units
    glm::vec4 Color{0.42f, 0.36f, 0.33f, 1.0f};

    // A wall set from its file; false (logged) when the file is unread or has no list of walls. A wall that cannot
    // be placed is logged and left out, and a bad value of the set is logged and read as its default.
    static bool Read(const engine::ContentReader& file, WallSet& out);
};
