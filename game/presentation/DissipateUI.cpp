#include "game/presentation/DissipateUI.h"

#include "engine/core/Time.h"

void DissipateUI::OnEnable() { StartRoutine(DissipateIn()); }

void DissipateUI::SetFadeIn(float value) { FadeIn = value; }

engine::Routine DissipateUI::DissipateIn() {
    float f = 0.0f;
    // The last value set is the first one above the end.
    while (f <= FadeInEnd) {
        f += engine::Time::DeltaTime();
        SetFadeIn(f);
        co_await engine::WaitForEndOfFrame();
    }
    SetFadeIn(1.0f);
    Dissipated = false;
}

engine::Routine DissipateUI::DissipateOut() {
    float f = 0.0f;
    // Twice as fast as the way in; the last value set is below 0.
    while (f <= FadeInEnd) {
        f += 2.0f * engine::Time::DeltaTime();
        SetFadeIn(FadeInEnd - f);
        co_await engine::WaitForEndOfFrame();
    }
    Dissipated = true;
}
