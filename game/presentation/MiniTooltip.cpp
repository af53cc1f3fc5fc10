/*
 * Shows one shared text panel for whichever object asked last. ShowInfo restarts the timer, sets
 * the text and fades in, while Update follows the pointer and hides the panel when time runs out.
 * Visibility is alpha alone, so the objects stay active throughout.
 */
#include "game/presentation/MiniTooltip.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/TooltipPlacement.h"

void MiniTooltip::Fade(float alpha, float seconds) {
    // A zero-second call always goes through. Awake needs that, because fadeTarget already starts
    // at 0 and the graphics would otherwise keep their own alpha.
    if (seconds > 0.0f && fadeTarget == alpha) return;
    fadeTarget = alpha;
    for (auto& g : graphics)
        if (g) g->CrossFadeAlpha(alpha, seconds, false);
}

void MiniTooltip::Awake() {
    Instance = this;
    graphics.clear();
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(false))
        if (g->Enabled()) graphics.emplace_back(g);
    Fade(0.0f, 0.0f);
}

void MiniTooltip::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MiniTooltip::ShowInfo(const std::string& text, engine::GameObject* activator) {
    timer = 0.0f;
    lastActivator = activator;
    UpdatePosition();  // on the previous show's side
    if (nameText) nameText->SetText(text);
    Fade(1.0f, FadeSeconds);
    CalculateDirection();
}

void MiniTooltip::HideInfo(engine::GameObject* activator, bool forceClose) {
    // When the pointer goes from A to B and B shows first, A's late hide no longer matches and
    // leaves B's text up.
    if (!forceClose && activator != lastActivator.Get()) return;
    Fade(0.0f, FadeSeconds);
}

void MiniTooltip::UpdatePosition() {
    if (!tooltipBG) return;
    tooltipBG->anchoredPosition = TooltipPlacement::MiniTooltip(engine::Input::MousePosition().y,
                                                                float(engine::Screen::Height()), directionMultiplier);
}

// Update does not call this, so the side picked at a show holds while the pointer moves.
void MiniTooltip::CalculateDirection() {
    directionMultiplier =
        TooltipPlacement::CalculateDirection(engine::Input::MousePosition().x, float(engine::Screen::Width()));
}

void MiniTooltip::Update() {
    if (!tooltip || !tooltip->ActiveInHierarchy()) return;
    // The root goes to the pointer first; UpdatePosition then sets only the background's offset
    // within it.
    if (auto* root = tooltip->GetComponent<engine::RectTransform>()) TooltipPlacement::MoveToPointer(*root);
    UpdatePosition();
    timer += engine::Time::DeltaTime();
    if (timer >= AutoHideSeconds) HideInfo(nullptr, true);
}
