/*
 * Gives two cameras the same field of view at the start and tilts one of them about its x axis.
 */
#include "game/presentation/CameraOrientation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void CameraOrientation::Start() {
    if (voidCamera) voidCamera->fieldOfView = FieldOfView;
    if (c) {
        c->fieldOfView = FieldOfView;
        c->transform().SetLocalRotation(glm::angleAxis(glm::radians(Tilt), glm::vec3(1, 0, 0)));
    }
}
