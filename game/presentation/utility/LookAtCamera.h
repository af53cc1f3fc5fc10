#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Brackenfold::Utility {

// Turns its object to face along the line from the main camera to it (plus an offset), every frame.
class LookAtCamera : public engine::Component {
public:
    glm::vec3 offset{0.0f};        // units, added to the direction from the camera
    bool invertDirection = false;  // face the camera instead of facing away from it
    bool lookAtCameraOnStart = true;
    bool LookingAtCamera = false;

    glm::vec3 Offset() const { return offset; }
    void SetOffset(const glm::vec3& value) { offset = value; }
    bool InvertDirection() const { return invertDirection; }
    void SetInvertDirection(bool value) { invertDirection = value; }

    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::GameObject> mainCamera;
};

}  // namespace Brackenfold::Utility
