/*
 * Keeps hover and press flags from pointer events and turns them into one tint in LateUpdate().
 * Disabling clears the flags and sets the tint back to white.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::Awake() {
    if (Graphic* own = GetComponent<Graphic>()) own->raycastTarget = true;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    // Leaving ends the press, so coming back with the button held sets only the hover flag.
    pressed_ = false;
}
void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = interactable; }
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnDisable() {
    hovered_ = pressed_ = false;
    if (Graphic* g = Target()) g->tint = glm::vec4(1.0f);
}

void Selectable::LateUpdate() {
    Graphic* g = Target();
    if (!g) return;
    // Disabled wins over pressed, and pressed over hovered.
    g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : hovered_ ? highlightedColor : normalColor;
}

}  // namespace engine
