/*
 * Lays out a small disc inside a large one, under a holder in the canvas's bottom right corner,
 * and a hint label under the canvas itself. The parts are stored in the MobileScreen component
 * that is returned.
 */
#include "app/TouchStickLayout.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/MobileScreen.h"

namespace {

engine::Image* Disc(engine::Scene& scene, const char* name, engine::Transform* parent, glm::vec2 size,
                    glm::vec4 color) {
    auto* image = scene.CreateObject(name, parent)->AddComponent<engine::Image>();
    image->rounded = true;
    image->color = color;
    image->Rect().sizeDelta = size;
    return image;
}

}  // namespace

MobileScreen* BuildTouchStick(engine::Scene& scene, engine::GameObject* canvas, engine::Canvas* canvasComponent) {
    auto* stick = canvas->AddComponent<MobileScreen>();
    stick->canvas = canvasComponent;
    engine::GameObject* aim = scene.CreateObject("AimContent", &canvas->transform());
    // Both anchors at (1, 0) pin the holder to the corner, so (-300, 300) means 300 units left and
    // 300 up at any canvas size.
    aim->AddComponent<engine::RectTransform>()->SetAnchors(glm::vec2(1.0f, 0.0f), glm::vec2(1.0f, 0.0f));
    aim->GetComponent<engine::RectTransform>()->anchoredPosition = glm::vec2(-300.0f, 300.0f);
    stick->aimContent = aim;
    stick->bigCircle = Disc(scene, "BigCircle", &aim->transform(), glm::vec2(320.0f), glm::vec4(1, 1, 1, 0.18f));
    stick->smallCircle = Disc(scene, "SmallCircle", &stick->bigCircle->transform(), glm::vec2(110.0f),
                              glm::vec4(0.95f, 0.9f, 0.82f, 0.8f));
    // The hint hangs from the canvas, not from the holder, so hiding one leaves the other alone.
    engine::GameObject* hint = scene.CreateObject("TapToPlace", &canvas->transform());
    auto* hintLabel = hint->AddComponent<engine::Label>("TAP TO PLACE");
    hintLabel->Rect().anchoredPosition = glm::vec2(0.0f, -380.0f);
    hintLabel->Rect().sizeDelta = glm::vec2(600.0f, 80.0f);
    hint->SetActive(false);
    stick->tapToPlace = hint;
    return stick;
}
