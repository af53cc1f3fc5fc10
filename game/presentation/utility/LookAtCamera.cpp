#include "game/presentation/utility/LookAtCamera.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MainCamera.h"

namespace Brackenfold::Utility {

void LookAtCamera::Start() {
    engine::Transform* camera = engine::MainCameraTransform();
    mainCamera = camera ? &camera->gameObject() : nullptr;
    if (!mainCamera) engine::Log::Warning("LookAtCamera on " + gameObject()->name + ": no main camera");
    LookingAtCamera = lookAtCameraOnStart;
}

void LookAtCamera::Update() {
    if (!LookingAtCamera || !mainCamera) return;
    glm::vec3 direction = transform().Position() - mainCamera->transform().Position() + offset;
    if (invertDirection) direction = -direction;
    // A zero direction has no facing; the object keeps the one it had.
    if (glm::length(direction) > 1e-6f) transform().SetRotation(engine::LookRotation(direction));
}

}  // namespace Brackenfold::Utility
