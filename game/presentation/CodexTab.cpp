/*
 * Paints the tab and drives the shared tooltip. Codex::FilterCodex calls Enable or Disable as it
 * adds or removes the tag, while a tab that is enabled starts white, matching a codex that opens
 * without filters.
 */
#include "game/presentation/CodexTab.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "game/presentation/Codex.h"
#include "game/presentation/MiniTooltip.h"

void CodexTab::Awake() { img = GetComponent<engine::Image>(); }

void CodexTab::OnEnable() { Disable(); }

void CodexTab::OnDisable() {
    // Covers a tab that is hidden while still hovered.
    if (MiniTooltip::Instance) MiniTooltip::Instance->HideInfo(gameObject(), true);
}

void CodexTab::Enable() {
    if (img) img->color = Codex::Yellow;
}

void CodexTab::Disable() {
    if (img) img->color = Codex::White;
}

void CodexTab::OnPointerEnter(const engine::PointerEventData&) {
    if (MiniTooltip::Instance) MiniTooltip::Instance->ShowInfo(std::string(AbilityTagName(Tag)), gameObject());
}

void CodexTab::OnPointerExit(const engine::PointerEventData&) {
    if (MiniTooltip::Instance) MiniTooltip::Instance->HideInfo(gameObject(), false);
}
