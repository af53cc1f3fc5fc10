/*
 * Sets a new random tilt on each enable; it replaces the local rotation, so tilts never add up.
 */
#include "game/presentation/RotateRandomlyOnEnabled.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/services/Random.h"

void RotateRandomlyOnEnabled::OnEnable() {
    const float tilt = engine::Random::Instance().Range(-MaxTilt, MaxTilt);
    transform().SetLocalRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(0.0f, 0.0f, 1.0f)));
}
