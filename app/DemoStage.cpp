/*
 * Gives the demo scenes a common view and main light. One function places a tilted camera that
 * looks at a target, the other adds a directional light from above.
 */
#include "app/DemoStage.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

engine::Camera* AddDemoCamera(engine::Scene& scene, float tiltDegrees, float distance, glm::vec3 target,
                              bool withHolder) {
    engine::GameObject* camObject = scene.CreateObject("Main Camera");
    camObject->tag = "MainCamera";
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 38.0f;
    camera->backgroundColor = glm::vec4(0.06f, 0.05f, 0.08f, 1.0f);
    // Worked out once from the present screen size; a later resize doesn't update it here.
    camera->rect = engine::Screen::LetterboxRect(engine::Screen::Width(), engine::Screen::Height(), 16.0f / 9.0f);
    float tilt = glm::radians(tiltDegrees);
    if (withHolder) camObject->transform().SetParent(&scene.CreateObject("Camera Holder")->transform());
    // Measured from the origin, not from the target: 70 degrees and distance 7 give a height of
    // about 6.58 and z of about -2.39.
    camObject->transform().SetPosition(glm::vec3(0.0f, std::sin(tilt) * distance, -std::cos(tilt) * distance));
    camObject->transform().LookAt(target, glm::vec3(0, 1, 0));
    return camera;
}

void AddOverheadLight(engine::Scene& scene, float intensity) {
    engine::GameObject* sun = scene.CreateObject("Overhead Light");
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::DIRECTIONAL;
    light->intensity = intensity;
    // For a directional light only the direction counts: steeply down, leaning towards +x and +z.
    sun->transform().LookAt(glm::vec3(0.3f, -1.0f, 0.4f));
}
