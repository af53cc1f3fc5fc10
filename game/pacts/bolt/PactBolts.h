#pragma once
// What the bolt and burst pacts share: the pact burst (the player's, of strength 1, pushing every piece) and the pact
// volley (the player's bolts at speed and strength 7.5), the free spot a pact looks for, and the aim helpers.
#include <cmath>
#include <optional>
#include <vector>

#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "game/board/Bolt.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/GameResources.h"
#include "game/core/Player.h"

namespace PactBolts {

constexpr float VolleySpeed = 7.5f;      // units per second a pact's bolt flies at
constexpr float VolleyStrength = 7.5f;   // units per second given to the piece a pact's bolt hits
constexpr float BurstStrength = 1.0f;    // the generator's push scale; 1 is a full push at a tenth of a unit
constexpr float InvokedDelay = 0.2f;     // seconds between a pact's call for a burst at a random spot and its going off
constexpr float RimAimSpread = 15.0f;    // degrees either side of the centre that a bolt from the rim may fly
constexpr float TinyLength = 0.00001f;   // units: shorter than this a vector has no direction

using Optionals = std::vector<std::optional<glm::vec3>>;

inline bool HasSource(const engine::SharedList<BoltSource>& sources, BoltSource source) {
    for (BoltSource s : sources)
        if (s == source) return true;
    return false;
}

inline GameBoardGenerator* Generator() {
    GameBoard* board = GameBoard::Instance.Get();
    GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
    if (!generator) engine::Log::Warning("A pact's bolt or burst was asked for with no match board; nothing is made.");
    return generator;
}

// delay in seconds; the source piece, when given, is not pushed.
inline void Burst(const glm::vec3& pos, float delay = 0.0f, Piece* sourcePiece = nullptr) {
    if (GameBoardGenerator* generator = Generator())
        generator->CreateBurst(pos, BurstStrength, Player::Instance.Get(), delay, sourcePiece);
}

// An empty entry, or one past the end, is a free random spot or a random direction.
inline void Volley(int count, const Optionals& positions, const Optionals& directions, Piece* sourcePiece = nullptr) {
    if (GameBoardGenerator* generator = Generator())
        generator->CreateBolt(count, positions, directions, {BoltSource::PLAYER}, VolleySpeed, VolleyStrength,
                              sourcePiece);
}

// A free spot of a bolt's size, or (-1, -1, -1) when there is none (a burst there is skipped by the generator).
inline glm::vec3 RandomSpot(bool allowBoardEvents) {
    GameResources* resources = GameResources::Instance.Get();
    const GameBoard* board = GameBoard::Instance.Get();
    if (!resources || !board) return glm::vec3(-1.0f);
    return resources->GetRandomBoardPosition(board->PieceRadius * GameBoardGenerator::BoltSpacing, allowBoardEvents);
}

inline glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length <= TinyLength ? glm::vec3(0.0f) : v / length;
}

// Turned about the vertical axis the way GameResources turns its aim at the centre.
inline glm::vec3 RotateAboutY(const glm::vec3& v, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    return glm::vec3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

// count bolts from random points just inside the board's edge, each flying roughly at the centre.
inline void RimVolley(int count) {
    const GameBoard* board = GameBoard::Instance.Get();
    if (!board) return;
    const float rim = board->ThirdCircleRadius - board->EnemyPieceRadius;
    Optionals positions, directions;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 spawn = GameResources::GetRandomBoardDirection() * rim;
        positions.emplace_back(spawn);
        directions.emplace_back(GameResources::GetRandomBoardDirectionTowardsCenter(
            spawn, engine::Random::Instance().Range(-RimAimSpread, RimAimSpread)));
    }
    Volley(count, positions, directions);
}

}  // namespace PactBolts
