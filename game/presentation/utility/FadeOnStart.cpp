#include "game/presentation/utility/FadeOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Brackenfold::Utility {

void FadeOnStart::OnEnable() {
    if (resetFade) Initialize();
    StartRoutine(FadeInRoutine());
    engine::Log::Info("FadeOnStart enabled");
}

engine::Routine FadeOnStart::FadeInRoutine() {
    resetFade = fadeOutDelay < 0.0f;
    co_await engine::WaitForSeconds(fadeInDelay);
    Display(true, [this] {
        if (fadeOutDelay > 0.0f) StartRoutine(FadeOutRoutine());
    });
}

engine::Routine FadeOnStart::FadeOutRoutine() {
    co_await engine::WaitForSeconds(fadeOutDelay);
    Display(false, [this] { gameObject()->SetActive(false); });
}

}  // namespace Brackenfold::Utility
