/*
 * Start finds the camera once and sets the running flag; each Update then turns the object and
 * moves it a step towards a point fixed in the camera's frame.
 */
#include "game/presentation/utility/SmoothLookAtCamera.h"

#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Mathf.h"
#include "game/presentation/utility/CameraFacing.h"

namespace Brackenfold::Utility {

void SmoothLookAtCamera::Start() {
    mainCamera = FindMainCamera(*this, "SmoothLookAtCamera");
    SmoothLookingAtCamera = smoothLookAtCameraOnStart;
}

void SmoothLookAtCamera::Update() {
    if (!SmoothLookingAtCamera || !mainCamera) return;
    engine::Transform& camera = mainCamera->transform();
    FaceAlong(transform(), transform().Position() - camera.Position(), invertDirection);
    // The offset turns with the camera: distance 5 and offset.z 1 aim 6 units along its local z
    // axis.
    glm::vec3 target = camera.Position() + camera.Rotation() * glm::vec3(offset.x, offset.y, distanceFromUser + offset.z);
    // Infinity leaves the speed uncapped.
    transform().SetPosition(
        engine::Mathf::SmoothDamp(transform().Position(), target, currentVelocity, smoothTime,
                                  std::numeric_limits<float>::infinity(), engine::Time::DeltaTime()));
}

}  // namespace Brackenfold::Utility
