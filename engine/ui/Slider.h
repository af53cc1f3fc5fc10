#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue, set by pressing or dragging along its rect from left to right.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;  // only when the value really changes
    Handle<RectTransform> fillRect;    // stretched from the left to the value
    Handle<RectTransform> handleRect;  // placed at the value

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void LateUpdate() override;

private:
    float Clamp(float v) const;
    void SetFromPointer(glm::vec2 screen);
    float value_ = 0.0f;
};

}  // namespace engine
