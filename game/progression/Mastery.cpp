/*
 * Switches between two tabs and lets the pointer drag and the wheel zoom the tree. Update gathers
 * the pointer position, wheel and button edges and hands them to TreeInput, which changes the
 * content's scale and anchored position. A drag is computed from the two positions recorded at the
 * press, not added up frame by frame, so no error builds up.
 */
#include "game/progression/Mastery.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

// Reopening recentres the tree and drops an unfinished drag, but the zoom keeps its last value.
void Mastery::OnEnable() {
    if (contentCenter) contentCenter->anchoredPosition = glm::vec2(0.0f);
    dragging = false;
    MasteryPressed();
    if (smoke) smoke->SetActive(false);
}

void Mastery::OnDisable() {
    if (smoke) smoke->SetActive(true);
}

void Mastery::MasteryPressed() {
    if (codexContent) codexContent->SetActive(false);
    if (masteryContent) masteryContent->SetActive(true);
    if (codexButton) codexButton->transform().SetLocalScale(glm::vec3(InactiveTabScale));
    if (masteryButton) masteryButton->transform().SetLocalScale(glm::vec3(1.0f));
}

void Mastery::CodexPressed() {
    if (masteryContent) masteryContent->SetActive(false);
    if (codexContent) codexContent->SetActive(true);
    if (masteryButton) masteryButton->transform().SetLocalScale(glm::vec3(InactiveTabScale));
    if (codexButton) codexButton->transform().SetLocalScale(glm::vec3(1.0f));
}

void Mastery::Update() {
    if (!masteryContent || !masteryContent->ActiveInHierarchy() || !contentCenter) return;
    TreeInput(PointerInParent(), engine::Input::MouseScrollDelta().y, engine::Input::GetMouseButtonDown(0),
              engine::Input::GetMouseButtonUp(0));
}

glm::vec2 Mastery::Bounded(glm::vec2 position, float scale) {
    // At scale 0.5 the factor is 0.25, which holds x within 237.5 and y within 300 of the centre.
    const float s2 = scale * scale;
    position.x = std::min(std::max(position.x, -BoundX * s2), BoundX * s2);
    position.y = std::min(std::max(position.y, -BoundY * s2), BoundY * s2);
    return position;
}

void Mastery::TreeInput(glm::vec2 p, float wheel, bool pressed, bool released) {
    if (!contentCenter) return;
    engine::Transform& t = contentCenter->transform();
    if (scrollSpeed * wheel != 0.0f && !dragging) {
        const float s0 = t.LocalScale().x;
        // At speed 0.3 one wheel step adds 0.3 x 1 x 0.3 = 0.09, so scale 1.0 becomes 1.09.
        const float s1 = std::clamp(s0 + scrollSpeed * wheel * scrollSpeed, MinScale, MaxScale);
        t.SetLocalScale(glm::vec3(s1));
        const glm::vec2 a = contentCenter->anchoredPosition;
        // Stretching the offset from the pointer by s1 / s0 keeps the spot under the pointer in
        // place, unless the bounds shift it.
        contentCenter->anchoredPosition = Bounded(p + (a - p) * (s1 / s0), s1);
    }
    if (pressed) {
        contentCenterStart = glm::vec3(contentCenter->anchoredPosition, 0.0f);
        pressStart = glm::vec3(p, 0.0f);
        dragging = true;
    }
    // Tested after the press, so a click that begins and ends in one frame leaves no drag running.
    if (released) {
        dragging = false;
    } else if (dragging) {
        contentCenter->anchoredPosition =
            Bounded(glm::vec2(contentCenterStart) + (p - glm::vec2(pressStart)), t.LocalScale().x);
    }
}

glm::vec2 Mastery::PointerInParent() const {
    engine::RectTransform* parent = contentCenter->ParentRect();
    engine::Canvas* canvas = contentCenter->GetCanvas();
    glm::vec2 canvasPoint(0.0f);
    if (!parent || !canvas || !canvas->ScreenToCanvasPoint(engine::Input::MousePosition(), canvasPoint))
        return glm::vec2(0.0f);
    return parent->CanvasToLocal(canvasPoint);
}
