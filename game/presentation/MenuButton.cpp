/*
 * Toggles the arrow's whole object on pointer events; hiding it on enable clears an arrow left
 * showing when the button was disabled.
 */
#include "game/presentation/MenuButton.h"

#include "engine/core/GameObject.h"

void MenuButton::ShowArrow(bool shown) {
    if (engine::Image* a = arrow.Get()) a->gameObject()->SetActive(shown);
}

void MenuButton::OnEnable() { ShowArrow(false); }
void MenuButton::OnPointerEnter(const engine::PointerEventData&) { ShowArrow(true); }
void MenuButton::OnPointerExit(const engine::PointerEventData&) { ShowArrow(false); }
