/*
 * Shows a text by setting the label and starting Show, which fades it in over one second, straight
 * out over the next, and then deactivates the label's object.
 */
#include "game/presentation/NotificationManager.h"

#include "engine/core/GameObject.h"

void NotificationManager::Awake() { Instance = this; }

void NotificationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NotificationManager::MidScreenText(const std::string& s) {
    if (engine::Label* label = midScreenText.Get()) label->SetText(s);
    StartRoutine(Show());
}

engine::Routine NotificationManager::Show() {
    engine::Label* label = midScreenText.Get();
    if (!label) co_return;
    // The label may be destroyed during a wait, so the handle is tested after each one instead of
    // reusing the raw pointer.
    engine::Handle<engine::Label> text(label);
    label->gameObject()->SetActive(true);
    label->SetFadeAlpha(0.0f);
    label->CrossFadeAlpha(1.0f, FadeSeconds, false);
    co_await engine::WaitForSeconds(FadeSeconds);
    if (text) text->CrossFadeAlpha(0.0f, FadeSeconds, false);
    co_await engine::WaitForSeconds(FadeSeconds);
    if (text) text->gameObject()->SetActive(false);
}
