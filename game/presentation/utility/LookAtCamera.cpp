/*
 * Start looks the camera up once and sets the running flag; Update turns the object while the flag
 * is set and the camera handle still holds.
 */
#include "game/presentation/utility/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "game/presentation/utility/CameraFacing.h"

namespace Brackenfold::Utility {

void LookAtCamera::Start() {
    mainCamera = FindMainCamera(*this, "LookAtCamera");
    LookingAtCamera = lookAtCameraOnStart;
}

void LookAtCamera::Update() {
    if (!LookingAtCamera || !mainCamera) return;
    FaceAlong(transform(), transform().Position() - mainCamera->transform().Position() + offset, invertDirection);
}

}  // namespace Brackenfold::Utility
