/*
 * Helpers for components that turn with the camera: one finds the main camera's object, the other
 * sets a transform's rotation from a direction.
 */
#include "game/presentation/utility/CameraFacing.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/MainCamera.h"

namespace Brackenfold::Utility {

// The warning is logged on every failed call, and the caller must handle the null result.
engine::GameObject* FindMainCamera(const engine::Component& follower, const char* kind) {
    engine::Transform* camera = engine::MainCameraTransform();
    if (!camera) {
        engine::Log::Warning(std::string(kind) + " on " + follower.gameObject()->name + ": no main camera");
        return nullptr;
    }
    return &camera->gameObject();
}

void FaceAlong(engine::Transform& transform, glm::vec3 direction, bool invert) {
    if (invert) direction = -direction;
    // The tolerance also catches directions that are nearly zero, such as between two objects in
    // almost the same place.
    if (glm::length(direction) > 1e-6f) transform.SetRotation(engine::LookRotation(direction));
}

}  // namespace Brackenfold::Utility
