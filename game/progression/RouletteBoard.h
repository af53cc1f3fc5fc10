#pragma once
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progression/MiniBoard.h"

namespace engine {
class Rigidbody;
}
class RouletteSlot;

// The roulette's board: the turning wheel, moved as a kinematic body about the world's vertical axis through the
// origin, the place the ball is fired from, the entry wall, and Rurav's eye, which follows the ball.
class RouletteBoard : public MiniBoard {
public:
    static inline engine::Handle<RouletteBoard> Instance;
    static constexpr float EyeSmoothSeconds = 0.15f;

    bool Flipped = false;
    engine::Handle<RouletteSlot> SelectedSlot;  // the pocket the ball entered this spin
    float StateTime = 0.0f;                     // seconds in the current BoardState

    // Set in the scene.
    engine::Handle<engine::GameObject> FiringPoint;  // where the ball is put down
    engine::Handle<engine::GameObject> Wall;         // the entry wall's object, shown at every turn
    engine::Handle<engine::Rigidbody> rouletteWheel;
    float wheelSpeed = 0.0f;  // degrees per second at full speed
    engine::Handle<engine::GameObject> eye;

    glm::vec3 targetPos{0.0f};
    glm::vec3 refVel{0.0f};
    float wheelSpeedMultiplier = 1.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void SetWheelSpeedMultiplier(float f) { wheelSpeedMultiplier = f; }
    void ToggleFlipped() { Flipped = !Flipped; }
};
