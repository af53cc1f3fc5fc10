#pragma once
#include <functional>

#include <glm/vec3.hpp>

class Enemy;
class Piece;

// A Wrath enemy's fist on the table: the thud and the shake, and the enemy's own pieces thrown into the air on real
// bodies, spinning, with the angular damping they had kept to give back when the player's turn ends.
class WrathFist {
public:
    static constexpr float Volume = 0.5f;           // 0..1
    static constexpr int Sounds = 3;                // "WrathFist1" to "WrathFist3"
    static constexpr float ShakeSeconds = 0.15f;
    static constexpr float ShakeAmplitude = 0.1f;   // units
    static constexpr float ThrownDamping = 1.0f;    // angular damping while thrown, 1/s
    static constexpr float Spin = 6.2831855f;       // rad/s about a random axis
    static constexpr float NoDamping = -1.0f;       // no damping captured yet
    static constexpr const char* Effect = "WrathFist";  // the dust the fist raises at the board's centre

    float angDam = NoDamping;  // the pieces' angular damping before the first pound of the encounter

    // Throws each of the enemy's pieces, in board order, adding throwFor(its position) to its velocity; with
    // markWrath each is also marked as last touched by WRATH, so that knocking it off pays no Souls.
    void Pound(Enemy& enemy, const std::function<glm::vec3(const glm::vec3&)>& throwFor, bool markWrath);
    // Every piece of the enemy gets the captured damping back; nothing before the first pound.
    void GiveDampingBack(Enemy& enemy) const;
    // Frees a piece from the board's plane and marks it WRATH: the tornado's and the slam's hold on a piece.
    static void Seize(Piece& piece, bool markWrath);
};
