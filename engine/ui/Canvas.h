#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera;
class Graphic;

enum class CanvasRenderMode {
    SCREEN_SPACE_OVERLAY,  // over the whole screen, in canvas units scaled to the screen
    WORLD_SPACE,           // a plane in the world: its object's transform places it, its RectTransform sizes it
};

// How an overlay canvas scales its reference resolution to the screen.
enum class ScreenMatchMode {
    MATCH_WIDTH_OR_HEIGHT,  // blends the width ratio and the height ratio by matchWidthOrHeight, in log space
    SHRINK,                 // the smaller ratio: the whole reference resolution fits, with margins on one axis
};

// The root of a widget tree. Overlay canvases scale the reference resolution to the screen by screenMatchMode.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::SCREEN_SPACE_OVERLAY;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units
    bool scaleWithScreenSize = true;  // false: one canvas unit is one pixel
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
    float matchWidthOrHeight = 0.5f;  // 0 = width, 1 = height
    int sortingOrder = 0;  // higher overlay canvases draw on top and are hit first

    // Screen pixels per canvas unit (overlay).
    float ScaleFactor() const;
    // The canvas in canvas units: the screen over the scale factor, or a world canvas's own rect size.
    glm::vec2 Size() const;

    // A screen point in canvas units (origin at the canvas centre). False when a world canvas is not hit.
    bool ScreenToCanvasPoint(glm::vec2 screen, glm::vec2& canvasPoint, const Camera* camera = nullptr) const;
    glm::vec2 CanvasToScreenPoint(glm::vec2 canvasPoint, const Camera* camera = nullptr) const;
    // A world point as it appears on this canvas (through the camera for an overlay canvas).
    glm::vec2 WorldToCanvasPoint(glm::vec3 world, const Camera* camera = nullptr) const;
    // World canvases: a canvas point in the world.
    glm::vec3 CanvasToWorld(glm::vec2 canvasPoint) const;
    // The distance along the camera ray at which the screen point meets this world canvas; negative if never.
    float RayDistance(glm::vec2 screen, const Camera* camera) const;

    // The canvas's active graphics in drawing order: parents before children, siblings in order.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
};

}  // namespace engine
