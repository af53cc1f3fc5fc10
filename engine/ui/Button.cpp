/*
 * Sends pointer clicks and direct presses through one check.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    // A blocked press is dropped, not queued.
    if (interactable && IsActiveAndEnabled()) onClick.Raise();
}

}  // namespace engine
