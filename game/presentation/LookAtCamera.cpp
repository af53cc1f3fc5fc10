#include "game/presentation/LookAtCamera.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MainCamera.h"

void LookAtCamera::Start() {
    engine::Transform* camera = engine::MainCameraTransform();
    playerCamera = camera ? &camera->gameObject() : nullptr;
    if (!playerCamera) engine::Log::Warning("LookAtCamera on " + gameObject()->name + ": no main camera");
}

void LookAtCamera::Update() {
    if (!playerCamera) return;
    glm::vec3 direction = transform().Position() - playerCamera->transform().Position();
    // A zero direction has no facing; the object keeps the one it had.
    if (glm::length(direction) > 1e-6f) transform().SetRotation(engine::LookRotation(direction));
}
