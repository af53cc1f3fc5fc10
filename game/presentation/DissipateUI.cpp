#include "game/presentation/DissipateUI.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/FXManager.h"

namespace {

void PlaySound() {
    if (FXManager* fx = FXManager::Instance.Get()) fx->PlaySFX(DissipateUI::Sound);
}

}  // namespace

void DissipateUI::OnEnable() { StartRoutine(DissipateIn()); }

void DissipateUI::SetFadeIn(float value) {
    FadeIn = value;
    if (engine::MeshRenderer* renderer = r.Get(); renderer && renderer->material)
        renderer->material->SetFloat(FadeInProperty, value);
}

engine::Routine DissipateUI::DissipateIn() {
    // A panel shown while the scene is still being built comes in silently: the effects manager is not there yet.
    PlaySound();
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
    PlaySound();
    float f = 0.0f;
    // Twice as fast as the way in; the last value set is below 0.
    while (f <= FadeInEnd) {
        f += 2.0f * engine::Time::DeltaTime();
        SetFadeIn(FadeInEnd - f);
        co_await engine::WaitForEndOfFrame();
    }
    Dissipated = true;
}
