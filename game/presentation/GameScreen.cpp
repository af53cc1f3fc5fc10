#include "game/presentation/GameScreen.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/presentation/DissipateUI.h"
#include "game/presentation/GameUI.h"

void GameScreen::Awake() {
    graphics.clear();
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) graphics.emplace_back(g);
}

void GameScreen::SetGraphicsAlpha(float alpha) {
    for (auto& g : graphics)
        if (g) g->SetAlpha(alpha);
}

void GameScreen::ChangeLocks(int delta) {
    if (!LocksUI || !GameUI::Instance) return;
    GameUI::Instance->LockInstances += delta;
}

void GameScreen::SetContentActive(bool active) {
    if (content) content->SetActive(active);
}

void GameScreen::EnableScreen() {
    // A close still under way would hide the content of a screen that counts as open (and holds its lock): stop it,
    // and bring back the panel if its dissolve had begun.
    if (closeRoutine.IsRunning()) {
        StopRoutine(closeRoutine);
        if (ui && ui->IsActiveAndEnabled()) ui->StartRoutine(ui->DissipateIn());
    }
    closeRoutine = {};
    if (!screenEnabled) {
        screenEnabled = true;
        ChangeLocks(+1);
        SetContentActive(true);
        // The last close faded the graphics out; the ramp below brings them in, so their own fade starts whole.
        for (auto& g : graphics)
            if (g) g->SetFadeAlpha(1.0f);
    }
    // Also when already open: a second ramp runs beside the first.
    StartRoutine(FadeIn());
}

engine::Routine GameScreen::FadeIn() {
    float t = 0.0f;
    while (t <= FadeInSeconds) {
        SetGraphicsAlpha(std::min(1.0f, 2.0f * t));
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::DeltaTime();
    }
    // Frame steps rarely land on the ramp's end exactly; without this the screen could stay a little transparent.
    SetGraphicsAlpha(1.0f);
}

void GameScreen::DisableScreen() {
    if (!screenEnabled) return;
    closeRoutine = StartRoutine(Close());
}

engine::Routine GameScreen::Close() {
    // Both at once, so input unlocks before the fade ends.
    screenEnabled = false;
    ChangeLocks(-1);
    for (auto& g : graphics)
        if (g) g->CrossFadeAlpha(0.0f, CloseFadeSeconds, false);
    co_await engine::WaitForSeconds(CloseDissolveDelay);
    if (ui) {
        engine::RoutineHandle dissolve = ui->StartRoutine(ui->DissipateOut());
        co_await dissolve;
    }
    SetContentActive(false);
}

void GameScreen::DisableInstantly() {
    if (closeRoutine.IsRunning()) StopRoutine(closeRoutine);
    closeRoutine = {};
    screenEnabled = false;
    SetGraphicsAlpha(0.0f);
    // Whether or not the screen was open: the urn's minimising of the dialogue box pairs this with a later enable.
    ChangeLocks(-1);
    SetContentActive(false);
}
