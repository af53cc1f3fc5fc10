#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A control the pointer can use: it tints its target graphic as it is hovered, pressed or disabled.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // none: the graphic on its own object, if any
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.9f, 0.9f, 0.9f, 1.0f};
    glm::vec4 pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
    glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }

    // The graphic on its own object takes the pointer, even a label (which does not by default): a control one
    // cannot click is no control.
    void Awake() override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    Graphic* Target() const;

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
