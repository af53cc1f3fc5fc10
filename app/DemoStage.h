#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Scene.h"

namespace engine {
class Camera;
}

// The main camera the demo scenes look at the board with: a 38° field of view, letterboxed to 16:9, tiltDegrees
// above the horizontal and distance metres from the board's centre on the player's side (-z), looking at target.
// With a holder it hangs below a "Camera Holder" object at the origin, which moves it as a whole (a shake).
engine::Camera* AddDemoCamera(engine::Scene& scene, float tiltDegrees, float distance, glm::vec3 target = glm::vec3(0.0f),
                              bool withHolder = false);

// The demo scenes' sunlight: a directional light shining down and slightly away from the player.
void AddOverheadLight(engine::Scene& scene, float intensity);
