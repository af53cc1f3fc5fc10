/*
 * Works out where a widget sits on its canvas by walking up its parents' rects. Place() recurses
 * to the top of the chain and composes offset and scale on the way back; the rect and point
 * conversions read its result. Nothing is cached, so a changed anchor or scale shows in the next
 * call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    // In a parent spanning −100 to 100, margins left 10 and right 30 give position −10 and
    // sizeDelta −40: a rect 160 wide, from −90 to 70.
    anchoredPosition = glm::vec2((left - right) * 0.5f, (bottom - top) * 0.5f);
    sizeDelta = glm::vec2(-(left + right), -(bottom + top));
}

RectTransform* RectTransform::ParentRect() const {
    Transform* p = transform().Parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

RectTransform::Placement RectTransform::Place() const {
    if (Canvas* own = gameObject()->GetComponent<Canvas>()) {
        glm::vec2 size = own->Size();
        return Placement{glm::vec2(0.0f), glm::vec2(1.0f), UIRect{-size * 0.5f, size * 0.5f}};
    }
    RectTransform* parent = ParentRect();
    // With no parent rect the chain starts from an empty rect at the origin, so sizeDelta alone
    // gives the size.
    Placement p = parent ? parent->Place() : Placement{glm::vec2(0.0f), glm::vec2(1.0f), UIRect{}};
    glm::vec2 aMin = p.local.min + anchorMin * p.local.Size();
    glm::vec2 aMax = p.local.min + anchorMax * p.local.Size();
    glm::vec2 size = (aMax - aMin) + sizeDelta;
    glm::vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    glm::vec3 s = transform().LocalScale();
    Placement out;
    out.offset = p.offset + p.scale * pivotPos;
    out.scale = p.scale * glm::vec2(s.x, s.y);
    out.local = UIRect{-pivot * size, (glm::vec2(1.0f) - pivot) * size};
    return out;
}

UIRect RectTransform::LocalRect() const { return Place().local; }

UIRect RectTransform::CanvasRect() const {
    Placement p = Place();
    glm::vec2 a = p.offset + p.scale * p.local.min, b = p.offset + p.scale * p.local.max;
    // A negative scale swaps the corners, so they are sorted again to keep min below max.
    return UIRect{glm::min(a, b), glm::max(a, b)};
}

glm::vec2 RectTransform::CanvasPivot() const { return Place().offset; }
glm::vec2 RectTransform::CanvasScale() const { return Place().scale; }

glm::vec2 RectTransform::CanvasToLocal(glm::vec2 canvasPoint) const {
    Placement p = Place();
    // A zero scale would divide by zero; a tiny divisor keeps the result finite.
    glm::vec2 s(p.scale.x != 0 ? p.scale.x : 1e-6f, p.scale.y != 0 ? p.scale.y : 1e-6f);
    return (canvasPoint - p.offset) / s;
}

glm::vec2 RectTransform::LocalToCanvas(glm::vec2 localPoint) const {
    Placement p = Place();
    return p.offset + p.scale * localPoint;
}

}  // namespace engine
