#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"

class BoardManager;
class GameManager;
class MiniPlayer;
class MapInteractable;
namespace engine {
class GameObject;
}

// The between-round boards in the run scene: the map board with its shooter and the map, the shop board with its
// shooter, handed to the table's board manager, the shop and the hallway.
void BuildMiniBoards(engine::Scene& scene, BoardManager& boards, GameManager& manager);

// What the built-in players flick at between rounds: the shooter that waits for its aim, and the shot at the
// target they choose. On the map that is the enemy, unless it has just sent a new profile back for want of a shop
// visit; in the shop, Leave; in the hallway, its exit; in the roulette, the entry wall while a try and the gold
// for a spin and the next pact are left (two spins a visit at most), then Leave.
struct MiniShot {
    MiniPlayer* shooter = nullptr;
    engine::GameObject* target = nullptr;
    glm::vec3 direction{0.0f};  // on the board's plane, unit
    float strength = 0.0f;      // strength units: aim drag / 320
};
std::optional<MiniShot> ChooseMiniShot();
