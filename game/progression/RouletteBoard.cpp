/*
 * Turns the wheel, times the board's current state and steers the eye, all once a frame after
 * MiniBoard has updated. Roulette drives the wheel through the speed multiplier, while
 * RoulettePlayer reads StateTime to tell when the board has settled.
 */
#include "game/progression/RouletteBoard.h"

#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Mathf.h"
#include "game/progression/MiniPiece.h"
#include "game/progression/RouletteSlot.h"

void RouletteBoard::Awake() {
    MiniBoard::Awake();
    Instance = this;
}

void RouletteBoard::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RouletteBoard::Update() {
    const ::BoardState before = BoardState;
    MiniBoard::Update();
    // Catches a change made inside MiniBoard::Update. StateTime restarts before this frame's dt is
    // added, so it measures one unbroken stay in a state.
    if (BoardState != before) StateTime = 0.0f;
    const float dt = engine::Time::DeltaTime();
    StateTime += dt;

    if (engine::Rigidbody* wheel = rouletteWheel.Get()) {
        // At 90 degrees per second, a multiplier of 0.5 and a dt of 0.02 s, the step is 0.9
        // degrees. Multiplying on the left turns the wheel about the world's vertical, whatever
        // its own tilt.
        const glm::quat turn = glm::angleAxis(glm::radians(wheelSpeed * dt * wheelSpeedMultiplier), glm::vec3(0, 1, 0));
        wheel->MoveRotation(turn * wheel->Rotation());
    }

    if (engine::GameObject* e = eye.Get()) {
        // Uses the target found in the previous frame, as targetPos is refreshed further down.
        // Height is dropped so the eye only turns sideways.
        glm::vec3 towards = targetPos - e->transform().Position();
        towards.y = 0.0f;
        // Normalising a near-zero vector would give NaN, which SmoothDamp would carry into refVel
        // and every later frame.
        if (glm::dot(towards, towards) > 1e-10f) towards = glm::normalize(towards);
        const glm::vec3 forward = engine::Mathf::SmoothDamp(e->transform().Forward(), towards, refVel, EyeSmoothSeconds,
                                                             std::numeric_limits<float>::infinity(), dt);
        if (glm::dot(forward, forward) > 1e-10f) e->transform().SetRotation(engine::LookRotation(forward));
    }

    // The first live piece wins, then the firing point, then the world origin.
    targetPos = glm::vec3(0.0f);
    bool found = false;
    for (const engine::Handle<MiniPiece>& piece : PiecesOnBoard)
        if (piece) {
            targetPos = piece->transform().Position();
            found = true;
            break;
        }
    if (!found && FiringPoint) targetPos = FiringPoint->transform().Position();
}
