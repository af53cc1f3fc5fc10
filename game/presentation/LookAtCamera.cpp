/*
 * Looks the camera up once at start and hands the camera-to-object offset to the facing helper;
 * without a camera the object is left unturned.
 */
#include "game/presentation/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "game/presentation/utility/CameraFacing.h"

void LookAtCamera::Start() {
    playerCamera = Brackenfold::Utility::FindMainCamera(*this, "LookAtCamera");
}

void LookAtCamera::Update() {
    if (!playerCamera) return;
    Brackenfold::Utility::FaceAlong(transform(), transform().Position() - playerCamera->transform().Position());
}
