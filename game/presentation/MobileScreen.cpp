/*
 * Turns the first touch into an aim direction and length, measured from the centre of an on-screen
 * pad. Each frame it first decides whether the pad may show, then reads the touch. Two flags carry
 * a touch across frames: checkedForTouch says its starting point has been judged, and touching
 * says it began inside the pad.
 */
#include "game/presentation/MobileScreen.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/progression/ShopScreen.h"
#include "game/progression/UrnScreen.h"

void MobileScreen::Start() {
    if (aimContent) aimContent->SetActive(true);
}

// PadAllowed reads this prompt's active state, so showing it also hides the pad.
void MobileScreen::ShowTapToPlace(bool show) {
    if (tapToPlace) tapToPlace->SetActive(show);
}

void MobileScreen::CancelAim() {
    touching = false;
    // Marking the touch as judged makes Update ignore the finger still on the screen; only lifting
    // it clears the flag.
    checkedForTouch = true;
    SetThumb(glm::vec2(0.0f));
}

bool MobileScreen::PadAllowed() const {
    if (tapToPlace && tapToPlace->ActiveSelf()) return false;
    if (GameUI* ui = GameUI::Instance.Get()) {
        if (ui->EnemyScreen && ui->EnemyScreen->DisplayingMessage()) return false;
        if (ui->ShopScreen && ui->ShopScreen->ScreenEnabled()) return false;
        if (ui->UrnScreen && ui->UrnScreen->ScreenEnabled()) return false;
        if (ui->RoundEndScreen && ui->RoundEndScreen->ScreenEnabled()) return false;
        // Nothing is aimed on the main menu, and it covers the pad's corner.
        if (ui->MainMenu && ui->MainMenu->ContentActive()) return false;
    }
    return true;
}

void MobileScreen::SetThumb(glm::vec2 padPoint) {
    if (smallCircle) smallCircle->Rect().anchoredPosition = padPoint;
}

void MobileScreen::Update() {
    bool allowed = PadAllowed();
    if (bigCircle) bigCircle->gameObject()->SetActive(allowed);
    // While hidden the aim keeps the values it had.
    if (!allowed) return;

    if (engine::Input::TouchCount() == 0) {
        touching = false;
        checkedForTouch = false;
        SetThumb(glm::vec2(0.0f));
        return;
    }
    if (!canvas || !bigCircle) return;

    engine::Touch touch = engine::Input::GetTouch(0);
    glm::vec2 canvasPoint(0.0f);
    if (!canvas->ScreenToCanvasPoint(touch.position, canvasPoint, engine::Camera::Main())) return;
    glm::vec2 p = bigCircle->Rect().CanvasToLocal(canvasPoint);
    float length = glm::length(p);
    // A touch at the very centre has no direction, and dividing by its length would give NaN.
    glm::vec2 u = length > 0.00001f ? p / length : glm::vec2(0.0f);
    // The aim points opposite to the drag, with the pad's y mapped to world z. A touch at (30, 40)
    // has length 50 and gives (-0.6, 0, -0.8).
    aimDirection = glm::vec3(-u.x, 0.0f, -u.y);
    // Not limited to the pad's radius, unlike the thumb below, so it grows as the finger moves
    // further out.
    aimMagnitude = length;

    if (touching) {
        SetThumb(u * std::min(length, PadRadius));
    } else if (!checkedForTouch) {
        // A touch that begins outside the pad never aims until it is lifted; one that began inside aims wherever
        // the finger goes.
        touching = length < PadRadius;
        // Set whether or not the touch was inside, so the starting point is judged just once per
        // touch.
        checkedForTouch = true;
    }
}
