/*
 * Replaces the outcome of a wall hit: the listener added in the constructor reads the piece's
 * speed, turns the wall's normal about the vertical axis and writes the result to
 * args.NewVelocity. The incoming direction plays no part.
 */
#include "game/enemies/GeometricAnomalyBehavior.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/presentation/FXManager.h"

SOULSHOT_REGISTER(EnemyBehavior, GeometricAnomalyBehavior);

GeometricAnomalyBehavior::GeometricAnomalyBehavior() {
    BehaviorName = "Geometric Anomaly";
    BehaviorDescription = "Wall bounces feel a bit strange.";
    listeners.Add(EventManager::WallHit, this, &GeometricAnomalyBehavior::OnWallHit);
}

void GeometricAnomalyBehavior::OnWallHit(WallHitArgs& args) {
    Piece* piece = args.Piece.Get();
    engine::Rigidbody* body = piece ? piece->RB.Get() : nullptr;
    if (!body) return;
    const float speed = glm::length(body->Velocity());
    // The upper bound is exclusive, so the angle runs from -50 to 49 degrees.
    const int degrees = engine::Random::Instance().Range(LowestAngle, HighestAngle);
    glm::vec3 turned = glm::angleAxis(glm::radians(float(degrees)), glm::vec3(0.0f, 1.0f, 0.0f)) * args.Normal;
    const float length = glm::length(turned);
    turned = length < TinyLength ? glm::vec3(0.0f) : turned / length;
    args.NewVelocity = turned * speed;
    if (piece->Parameters && piece->Parameters->Opus) {
        args.PlaySFX = false;
        // The volume follows the speed: 3 units/s gives 0.6, anything under 2.25 stays at 0.45 and
        // anything above 5 at 1. PlaySFX is off for this hit, so this sound takes the place of the
        // usual one.
        FXManager::QueueSFX("WallHitWeird" + std::to_string(sfxIndex), std::clamp(speed / 5.0f, 0.45f, 1.0f));
        sfxIndex = sfxIndex == 1 ? 2 : 1;
    }
}
