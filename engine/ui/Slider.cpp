/*
 * Holds a clamped value that the pointer or code sets, and places the fill and handle from it. A
 * press or drag goes through SetFromPointer() to SetValue(), which raises onValueChanged on a
 * change. LateUpdate() then writes the anchors, replacing those set elsewhere on the two rects.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The limits may be reversed, and std::clamp needs lo ≤ hi. NaN would pass through the clamp,
    // so it becomes lo first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Raise(v);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetFromPointer(glm::vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    glm::vec2 p;
    if (!canvas || !canvas->ScreenToCanvasPoint(screen, p)) return;
    UIRect r = rt->CanvasRect();
    // With limits 0 and 10, a press a quarter of the way along gives t 0.25 and value 2.5.
    float t = r.Size().x > 0 ? std::clamp((p.x - r.min.x) / r.Size().x, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (interactable) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable) SetFromPointer(e.position);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    if (RectTransform* f = fillRect.Get()) {
        f->anchorMin = glm::vec2(0.0f);
        f->anchorMax = glm::vec2(t, 1.0f);
        f->sizeDelta = glm::vec2(0.0f);
        f->anchoredPosition = glm::vec2(0.0f);
    }
    if (RectTransform* h = handleRect.Get()) {
        h->anchorMin = glm::vec2(t, 0.0f);
        h->anchorMax = glm::vec2(t, 1.0f);
        // sizeDelta is left alone, so the handle keeps its own width.
        h->anchoredPosition = glm::vec2(0.0f);
    }
}

}  // namespace engine
