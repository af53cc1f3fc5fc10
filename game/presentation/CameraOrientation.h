#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

// Fixes the field of view and tilt of the main and void cameras when the scene starts.
class CameraOrientation : public engine::Component {
public:
    static constexpr float FieldOfView = 38.0f;  // degrees, vertical
    static constexpr float Tilt = 70.0f;         // degrees about x

    engine::Handle<engine::Camera> voidCamera;
    engine::Handle<engine::Camera> c;

    void Start() override;
};
