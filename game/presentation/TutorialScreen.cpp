/*
 * Moves two pointer arrows over the canvas each frame so that they stay on fixed world points as
 * the main camera's view changes.
 */
#include "game/presentation/TutorialScreen.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace {
void Follow(const engine::Handle<engine::GameObject>& arrow, const engine::Canvas& canvas, glm::vec3 world,
            glm::vec2 offset) {
    engine::GameObject* a = arrow.Get();
    // An inactive arrow is not moved; it is placed at the first update after it is shown.
    if (!a || !a->ActiveInHierarchy()) return;
    auto* rect = a->GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->anchoredPosition = canvas.WorldToCanvasPoint(world, engine::Camera::Main()) + offset;
}
}  // namespace

void TutorialScreen::Update() {
    const engine::Canvas* c = canvas.Get();
    if (!c) return;
    Follow(PactCrystalArrow, *c, PactCrystalPoint, pactCrystalOffset);
    Follow(ShopLockArrow, *c, ShopLockPoint, shopLockOffset);
}
