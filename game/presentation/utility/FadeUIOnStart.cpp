#include "game/presentation/utility/FadeUIOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Brackenfold::Utility {

void FadeUIOnStart::OnEnable() {
    if (resetFade) Initialize();
    StartRoutine(FadeInRoutine());
    engine::Log::Info("FadeOnStart enabled");
}

engine::Routine FadeUIOnStart::FadeInRoutine() {
    resetFade = fadeOutDelay < 0.0f;
    co_await engine::WaitForSeconds(fadeInDelay);
    Display(true, [this] {
        if (fadeOutDelay > 0.0f) StartRoutine(FadeOutRoutine());
    });
}

engine::Routine FadeUIOnStart::FadeOutRoutine() {
    co_await engine::WaitForSeconds(fadeOutDelay);
    Display(false, [this] { gameObject()->SetActive(false); });
}

}  // namespace Brackenfold::Utility
