#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Brackenfold::Utility {

// Keeps its object floating in front of the main camera, facing along the line from the camera, and eases it
// towards its place there with critically damped smoothing.
class SmoothLookAtCamera : public engine::Component {
public:
    float distanceFromUser = 5.0f;  // units in front of the camera
    float smoothTime = 5.0f;        // seconds, roughly the time to close most of the gap; lower follows tighter
    glm::vec3 offset{0.0f};         // units, in the camera's frame, added to the place in front of it
    bool invertDirection = false;   // face the camera instead of facing away from it
    bool smoothLookAtCameraOnStart = true;
    bool SmoothLookingAtCamera = false;

    float DistanceFromUser() const { return distanceFromUser; }
    void SetDistanceFromUser(float value) { distanceFromUser = value; }
    float SmoothTime() const { return smoothTime; }
    void SetSmoothTime(float seconds) { smoothTime = seconds; }
    glm::vec3 Offset() const { return offset; }
    void SetOffset(const glm::vec3& value) { offset = value; }
    bool InvertDirection() const { return invertDirection; }
    void SetInvertDirection(bool value) { invertDirection = value; }

    void Start() override;
    void Update() override;

private:
    glm::vec3 currentVelocity{0.0f};  // units per second, carried between frames by the smoothing
    engine::Handle<engine::GameObject> mainCamera;
};

}  // namespace Brackenfold::Utility
