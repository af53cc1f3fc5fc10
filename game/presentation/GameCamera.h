#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

// Where the camera rig is.
enum class CameraState : int { UPPER = 0, LOWER = 1, ARTIFACTS = 2, BETWEEN = 3 };

// Moves the camera smoothly to one of three anchors and reports where it is; aiming is refused while it is LOWER.
class GameCamera : public engine::Component {
public:
    static inline engine::Handle<GameCamera> Instance;
    // How near an anchor the camera must be to count as there, squared units.
    static constexpr float AnchorReachSquared = 0.001f;

    engine::Handle<engine::Camera> c;  // the camera that moves
    float smoothTime = 0.3f;           // seconds the smoothing takes to close most of the gap
    engine::Handle<engine::GameObject> lowerCameraPos;
    engine::Handle<engine::GameObject> upperCameraPos;
    engine::Handle<engine::GameObject> artifactCameraPos;
    ::CameraState DesiredCameraState = ::CameraState::UPPER;  // the anchor to move to
    glm::vec3 refVelV{0.0f};  // the position smoothing's running velocity, units/s
    float refVelF = 0.0f;     // the tilt smoothing's running velocity, degrees/s

    ::CameraState CameraState() const { return cameraState; }
    // The rig's state, or UPPER when there is no rig in the scene (aiming is then never refused for it).
    static ::CameraState CurrentState() { return Instance ? Instance->CameraState() : ::CameraState::UPPER; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::GameObject* Anchor() const;
    ::CameraState cameraState = ::CameraState::BETWEEN;
};
