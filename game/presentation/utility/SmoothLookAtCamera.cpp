#include "game/presentation/utility/SmoothLookAtCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MainCamera.h"

namespace Brackenfold::Utility {

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    // The usual closed-form step of a critically damped spring, with the exponential approximated by a
    // polynomial; it lands on the target rather than overshooting it.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : glm::vec3(0.0f);
    }
    return output;
}

void SmoothLookAtCamera::Start() {
    engine::Transform* camera = engine::MainCameraTransform();
    mainCamera = camera ? &camera->gameObject() : nullptr;
    if (!mainCamera) engine::Log::Warning("SmoothLookAtCamera on " + gameObject()->name + ": no main camera");
    SmoothLookingAtCamera = smoothLookAtCameraOnStart;
}

void SmoothLookAtCamera::Update() {
    if (!SmoothLookingAtCamera || !mainCamera) return;
    engine::Transform& camera = mainCamera->transform();
    glm::vec3 direction = transform().Position() - camera.Position();
    if (invertDirection) direction = -direction;
    // A zero direction has no facing; the object keeps the one it had.
    if (glm::length(direction) > 1e-6f) transform().SetRotation(engine::LookRotation(direction));
    glm::vec3 target = camera.Position() + camera.Rotation() * glm::vec3(offset.x, offset.y, distanceFromUser + offset.z);
    transform().SetPosition(
        SmoothDamp(transform().Position(), target, currentVelocity, smoothTime, engine::Time::DeltaTime()));
}

}  // namespace Brackenfold::Utility
