#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas;

// A rectangle in canvas units (x right, y up).
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// A widget's rectangle, anchored within its parent's: the anchors are fractions of the parent rect, the pivot a
// fraction of this one; anchoredPosition moves the pivot from its anchor point, sizeDelta adds to the size the
// anchors give. The object's local scale scales it about the pivot. On the canvas's own object the rect is the
// canvas.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};  // canvas units
    glm::vec2 sizeDelta{100.0f};       // canvas units

    // Fills the parent, less the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min, anchorMax = max; }

    // The rect around the pivot in this widget's own units.
    UIRect LocalRect() const;
    // The rect in the canvas's units, with the canvas centre at the origin.
    UIRect CanvasRect() const;
    // Where the pivot sits on the canvas and how much parents and this object scale it.
    glm::vec2 CanvasPivot() const;
    glm::vec2 CanvasScale() const;
    // Canvas point to this widget's local point (relative to its pivot) and back.
    glm::vec2 CanvasToLocal(glm::vec2 canvasPoint) const;
    glm::vec2 LocalToCanvas(glm::vec2 localPoint) const;

    // The canvas this widget is drawn on: the nearest one up the hierarchy.
    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;

private:
    struct Placement {
        glm::vec2 offset;  // the pivot's canvas position
        glm::vec2 scale;   // canvas units per local unit
        UIRect local;      // the rect around the pivot
    };
    Placement Place() const;
};

}  // namespace engine
