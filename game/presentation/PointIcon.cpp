/*
 * Passes the icon's hover text to the shared MiniTooltip and takes it back when the pointer leaves
 * or the icon is disabled.
 */
#include "game/presentation/PointIcon.h"

#include "game/presentation/MiniTooltip.h"

void PointIcon::OnPointerEnter(const engine::PointerEventData&) {
    if (MiniTooltip::Instance) MiniTooltip::Instance->ShowInfo(pointType, gameObject());
}

void PointIcon::OnPointerExit(const engine::PointerEventData&) {
    if (MiniTooltip::Instance) MiniTooltip::Instance->HideInfo(gameObject(), false);
}

void PointIcon::OnDisable() {
    if (MiniTooltip::Instance) MiniTooltip::Instance->HideInfo(gameObject(), true);
}
