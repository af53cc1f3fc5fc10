/*
 * Drives the banner's vertical position from a routine: down to ShownY, a hold, then back to
 * HiddenY. DisplayMessage stops a running Banner first, since two would both write the position.
 */
#include "game/presentation/NotificationScreen.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/GameResources.h"

namespace {
float Ease(float t) {
    const GameResources* resources = GameResources::Instance.Get();
    // Without resources the motion is linear. The clamp stops the banner at its end positions even
    // when t passes 1.
    return std::clamp(resources ? resources->EaseCurve.Evaluate(t) : t, 0.0f, 1.0f);
}
}  // namespace

void NotificationScreen::DisplayMessage(const std::string& title, const std::string& desc) {
    if (currentMessage.IsRunning()) StopRoutine(currentMessage);
    if (engine::Label* t = titleText.Get()) t->SetText(title);
    if (engine::Label* d = descText.Get()) d->SetText(desc);
    currentMessage = StartRoutine(Banner());
}

void NotificationScreen::Place(float y) {
    if (engine::RectTransform* rect = notification.Get()) rect->anchoredPosition.y = y;
}

engine::Routine NotificationScreen::Banner() {
    const float travel = HiddenY - ShownY;
    for (float t = 0.0f;;) {
        t += engine::Time::DeltaTime();
        // Travel is 155 units, so an eased value of 0.5 puts the banner at 85 - 77.5 = 7.5.
        Place(HiddenY - travel * Ease(t));
        if (t > 1.0f) break;
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::WaitForSeconds(HoldSeconds);
    for (float t = 0.0f;;) {
        t += engine::Time::DeltaTime();
        Place(ShownY + travel * Ease(t));
        if (t > 1.0f) break;
        co_await engine::WaitForEndOfFrame();
    }
}
