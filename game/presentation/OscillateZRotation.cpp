/*
 * Computes the angle afresh from the time since start and overwrites the whole local rotation, so
 * no error builds up.
 */
#include "game/presentation/OscillateZRotation.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void OscillateZRotation::Update() {
    const float degrees = amplitude * std::sin(float(engine::Time::TimeSinceStart()) * frequency);
    transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}
