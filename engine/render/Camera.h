#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

class RenderTexture;

// A perspective view from its object, looking along the object's forward (+z) with +y up. Screen points are in
// pixels with the origin at the bottom left; `rect` is the part of the screen it draws to (0..1).
class Camera : public Component {
public:
    float fieldOfView = 60.0f;     // degrees, vertical
    float nearClipPlane = 0.05f;   // metres
    float farClipPlane = 200.0f;   // metres
    glm::vec4 rect{0, 0, 1, 1};    // x, y, width, height as fractions of the screen
    float depth = 0.0f;            // cameras draw in rising depth
    glm::vec4 backgroundColor{0.05f, 0.05f, 0.07f, 1.0f};
    bool clearColor = true;        // false: only depth is cleared (a camera drawn over another)
    int cullingMask = -1;          // layers drawn, one bit per layer
    std::shared_ptr<RenderTexture> targetTexture;  // none: the screen

    // The camera tagged "MainCamera" in the current scene, else the first active camera.
    static Camera* Main();

    glm::vec4 PixelRect() const;  // x, y, width, height in pixels of the target
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    // x, y in screen pixels; z the distance in front of the camera (negative: behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // A screen point (z = distance in front of the camera) back into the world.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
};

}  // namespace engine
