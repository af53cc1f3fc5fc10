/*
 * Gathers the graphics once on waking, then restarts their fade from 0 on each enable; graphics
 * added after waking are not included.
 */
#include "game/presentation/DissipateGraphics.h"

#include "engine/core/GameObject.h"

void DissipateGraphics::Awake() {
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) graphics.emplace_back(g);
}

void DissipateGraphics::OnEnable() {
    for (const auto& handle : graphics)
        if (engine::Graphic* g = handle.Get()) {
            g->SetFadeAlpha(0.0f);
            g->CrossFadeAlpha(1.0f, FadeSeconds, false);
        }
}
