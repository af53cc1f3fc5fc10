/*
 * Picks the scene's camera and converts between world, viewport and screen space. PixelRect turns
 * the fractional rect into target pixels, and Aspect, the projection and the screen conversions
 * all rest on it. World points go through the view and projection matrices, while the way back is
 * computed directly from field of view and aspect, so the two directions must change together.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

// A disabled camera is skipped even when tagged; the first enabled one is kept as fallback while
// the scan goes on for a tagged one.
Camera* Camera::Main() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : scene->FindObjectsOfType<Camera>()) {
        if (!c->Enabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// A rect of (0.5, 0, 0.5, 1) on a 1280x720 target gives (640, 0, 640, 720).
glm::vec4 Camera::PixelRect() const {
    float w = targetTexture ? float(targetTexture->Width()) : float(Screen::Width());
    float h = targetTexture ? float(targetTexture->Height()) : float(Screen::Height());
    return glm::vec4(rect.x * w, rect.y * h, rect.z * w, rect.w * h);
}

float Camera::Aspect() const {
    glm::vec4 r = PixelRect();
    // A target of zero height would divide by zero, so it counts as square.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

// Uses position and rotation only, so the object's scale never distorts the view.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our forward is +z; GL looks down −z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    glm::vec3 nearPoint = ScreenToWorldPoint(glm::vec3(screenPoint, nearClipPlane));
    glm::vec3 farPoint = ScreenToWorldPoint(glm::vec3(screenPoint, nearClipPlane + 1.0f));
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // w is the depth in front of the camera: zero in the camera's own plane, hence the substitute,
    // and negative behind it, which mirrors x and y. Check the returned z before using them.
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return glm::vec3(ndc * 0.5f + 0.5f, -view.z);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec4 r = PixelRect();
    return glm::vec3(r.x + v.x * r.z, r.y + v.y * r.w, v.z);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    glm::vec4 r = PixelRect();
    glm::vec2 viewport((screen.x - r.x) / std::max(1.0f, r.z), (screen.y - r.y) / std::max(1.0f, r.w));
    glm::vec2 ndc = viewport * 2.0f - 1.0f;
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point `screen.z` in front of the camera, in camera space (+z forward).
    glm::vec3 local(ndc.x * tanHalf * Aspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z);
    return transform().Position() + transform().Rotation() * local;
}

}  // namespace engine
