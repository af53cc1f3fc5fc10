/*
 * Runs the fades and a timed routine side by side: the sound is queued after 2 s, the fades last 5
 * s and the reload follows at 8.5 s.
 */
#include "game/presentation/LossScreen.h"

#include "engine/core/Engine.h"
#include "game/core/EffectPlayer.h"

void LossScreen::OnEnable() {
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(lossScreen.Get()), static_cast<engine::Graphic*>(lossText.Get())}) {
        if (!g) continue;
        // Zeroed before enabling, so the fade starts from nothing.
        g->SetFadeAlpha(0.0f);
        g->SetEnabled(true);
        g->CrossFadeAlpha(1.0f, FadeSeconds, false);
    }
    StartRoutine(Reload());
}

engine::Routine LossScreen::Reload() {
    co_await engine::WaitForSeconds(SoundDelay);
    EffectPlayer::QueueSFX("LossSound");
    co_await engine::WaitForSeconds(ReloadDelay);
    if (engine::Engine* e = engine::Engine::Instance()) e->LoadScene("Main");
}
