/*
 * Converts points between screen, canvas and world, and gathers the graphics a canvas draws.
 * Overlay canvases use only the screen size and ScaleFactor, with the origin moved to the centre;
 * world canvases go through a camera ray and the object's transform. Where a camera is needed, a
 * null argument means Camera::Main().
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Adds an object's graphics before visiting its children, which puts parents first. An inactive
// object cuts off its whole subtree, while a disabled graphic is left out alone. The root flag
// keeps the starting canvas from being taken for a nested one.
void Collect(GameObject& go, std::vector<Graphic*>& out, bool root) {
    if (!go.ActiveInHierarchy()) return;
    // A nested canvas draws its own tree.
    if (!root && go.GetComponent<Canvas>()) return;
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->Enabled()) out.push_back(g);
    for (Transform* child : go.transform().Children())
        if (child->gameObject().IsAlive()) Collect(child->gameObject(), out, false);
}

}  // namespace

float Canvas::ScaleFactor() const {
    if (renderMode == CanvasRenderMode::WORLD_SPACE || !scaleWithScreenSize) return 1.0f;
    float w = float(Screen::Width()) / std::max(1.0f, referenceResolution.x);
    float h = float(Screen::Height()) / std::max(1.0f, referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::SHRINK) return std::min(w, h);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Averaging logarithms makes opposite ratios cancel: width 2 and height 0.5 at m = 0.5 give 1,
    // where a plain average would give 1.25.
    return std::exp2(std::log2(w) * (1.0f - m) + std::log2(h) * m);
}

glm::vec2 Canvas::Size() const {
    if (renderMode == CanvasRenderMode::WORLD_SPACE) {
        auto* rt = GetComponent<RectTransform>();
        return rt ? rt->sizeDelta : glm::vec2(100.0f);
    }
    return glm::vec2(float(Screen::Width()), float(Screen::Height())) / ScaleFactor();
}

glm::vec3 Canvas::CanvasToWorld(glm::vec2 canvasPoint) const {
    return transform().TransformPoint(glm::vec3(canvasPoint, 0.0f));
}

float Canvas::RayDistance(glm::vec2 screen, const Camera* camera) const {
    if (!camera) camera = Camera::Main();
    if (!camera) return -1.0f;
    Ray ray = camera->ScreenPointToRay(screen);
    glm::vec3 n = transform().Rotation() * glm::vec3(0, 0, 1);
    float d = glm::dot(n, ray.direction);
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::abs(d) < 1e-6f) return -1.0f;
    return glm::dot(transform().Position() - ray.origin, n) / d;
}

bool Canvas::ScreenToCanvasPoint(glm::vec2 screen, glm::vec2& canvasPoint, const Camera* camera) const {
    if (renderMode == CanvasRenderMode::SCREEN_SPACE_OVERLAY) {
        canvasPoint = screen / ScaleFactor() - Size() * 0.5f;
        return true;
    }
    if (!camera) camera = Camera::Main();
    float t = RayDistance(screen, camera);
    // Also covers having no camera, since RayDistance then returns -1; canvasPoint is left
    // untouched. A hit outside the canvas's rectangle still counts as true.
    if (t < 0.0f) return false;
    glm::vec3 hit = camera->ScreenPointToRay(screen).GetPoint(t);
    glm::vec3 local = transform().InverseTransformPoint(hit);
    canvasPoint = glm::vec2(local);
    return true;
}

glm::vec2 Canvas::CanvasToScreenPoint(glm::vec2 canvasPoint, const Camera* camera) const {
    if (renderMode == CanvasRenderMode::SCREEN_SPACE_OVERLAY) return (canvasPoint + Size() * 0.5f) * ScaleFactor();
    if (!camera) camera = Camera::Main();
    if (!camera) return glm::vec2(0.0f);
    return glm::vec2(camera->WorldToScreenPoint(CanvasToWorld(canvasPoint)));
}

glm::vec2 Canvas::WorldToCanvasPoint(glm::vec3 world, const Camera* camera) const {
    if (renderMode == CanvasRenderMode::WORLD_SPACE) return glm::vec2(transform().InverseTransformPoint(world));
    if (!camera) camera = Camera::Main();
    if (!camera) return glm::vec2(0.0f);
    glm::vec2 p;
    // Only overlay canvases get here, and for them the call always succeeds and sets p.
    ScreenToCanvasPoint(glm::vec2(camera->WorldToScreenPoint(world)), p);
    return p;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    Collect(*gameObject(), out, true);
    return out;
}

}  // namespace engine
