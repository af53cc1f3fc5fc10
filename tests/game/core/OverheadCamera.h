#pragma once
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// The main camera 3 m straight above the board's centre, looking down with +z at the top of the screen, so the
// player's side (-z) is at the bottom.
inline engine::Camera* MakeOverheadCamera(engine::Scene& scene) {
    engine::GameObject* cam = scene.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
    cam->transform().SetRotation(engine::LookRotation(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)));
    return cam->AddComponent<engine::Camera>();
}
