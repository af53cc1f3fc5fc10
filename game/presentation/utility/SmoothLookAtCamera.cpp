#include "game/presentation/utility/SmoothLookAtCamera.h"

#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MainCamera.h"
#include "engine/services/Mathf.h"

namespace Brackenfold::Utility {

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
        engine::Mathf::SmoothDamp(transform().Position(), target, currentVelocity, smoothTime,
                                  std::numeric_limits<float>::infinity(), engine::Time::DeltaTime()));
}

}  // namespace Brackenfold::Utility
