/*
 * Each frame eases the camera's position and tilt towards the anchor chosen by DesiredCameraState,
 * then derives the reported state from where the camera really is. The two therefore differ during
 * a move.
 */
#include "game/presentation/GameCamera.h"

#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/services/Mathf.h"

namespace {

// The local rotation's angle about x, degrees.
float LocalTilt(const engine::Transform& t) { return glm::degrees(glm::pitch(t.LocalRotation())); }

}  // namespace

void GameCamera::Awake() { Instance = this; }

void GameCamera::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::GameObject* GameCamera::Anchor() const {
    switch (DesiredCameraState) {
        case ::CameraState::UPPER: return upperCameraPos.Get();
        case ::CameraState::LOWER: return lowerCameraPos.Get();
        // BETWEEN is no destination; asking for it leads to the artifact anchor.
        default: return artifactCameraPos.Get();
    }
}

void GameCamera::Update() {
    if (!c) return;
    engine::Transform& cam = c->transform();
    if (engine::GameObject* anchor = Anchor()) {
        float dt = engine::Time::DeltaTime();
        cam.SetPosition(engine::Mathf::SmoothDamp(cam.Position(), anchor->transform().Position(), refVelV, smoothTime,
                                                  std::numeric_limits<float>::infinity(), dt));
        float tilt = engine::Mathf::SmoothDamp(LocalTilt(cam), LocalTilt(anchor->transform()), refVelF, smoothTime,
                                               std::numeric_limits<float>::infinity(), dt);
        // The rotation is rebuilt from the tilt alone, so any local yaw or roll of the camera is
        // dropped.
        cam.SetLocalRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(1, 0, 0)));
    }

    auto near = [&](const engine::Handle<engine::GameObject>& a) {
        if (!a) return false;
        glm::vec3 d = cam.Position() - a->transform().Position();
        // Compares squared lengths: 0.001 means within about 0.032 units.
        return glm::dot(d, d) < AnchorReachSquared;
    };
    // Measured after the move; if anchors lie that close together, upper wins over lower and lower
    // over artifacts.
    if (near(upperCameraPos)) cameraState = ::CameraState::UPPER;
    else if (near(lowerCameraPos)) cameraState = ::CameraState::LOWER;
    else if (near(artifactCameraPos)) cameraState = ::CameraState::ARTIFACTS;
    else cameraState = ::CameraState::BETWEEN;
}
