/*
 * Fades interface graphics by handing each one a cross-fade, while a routine waits out the same
 * time to know when it is over. The fade flag spans that wait and admits one transition at a time.
 */
#include "game/presentation/utility/FadeUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ICrossFadeAlpha.h"
#include "game/presentation/utility/OwnOrChildComponents.h"

namespace Brackenfold::Utility {

void FadeUI::Awake() {
    graphics.clear();
    Initialize();
}

void FadeUI::Initialize() {
    graphics.clear();
    std::vector<engine::ICrossFadeAlpha*> found = OwnOrChildComponents<engine::ICrossFadeAlpha>(*gameObject(), fadeChildren);
    for (engine::ICrossFadeAlpha* graphic : found) {
        auto* component = dynamic_cast<engine::Component*>(graphic);
        if (!component) continue;
        graphics.emplace_back(component);
        // A duration of zero hides the graphic at once instead of fading it.
        if (!startVisible) graphic->CrossFadeAlpha(0.0f, 0.0f, true);
    }
}

void FadeUI::Display(bool display, std::function<void()> callback) {
    if (fade) throw engine::EngineError("Object is already fading.");
    // Set before the routine starts, so a second Display in the same frame is refused.
    fade = true;
    StartRoutine(FadeRoutine(display, std::move(callback)));
}

// The callback is taken by value because the routine outlives the call to Display.
engine::Routine FadeUI::FadeRoutine(bool display, std::function<void()> callback) {
    // Graphics destroyed since Initialize give null and are skipped.
    for (const auto& handle : graphics)
        if (auto* graphic = dynamic_cast<engine::ICrossFadeAlpha*>(handle.Get()))
            graphic->CrossFadeAlpha(display ? 1.0f : 0.0f, fadeTime, false);
    co_await engine::WaitForSeconds(fadeTime);
    // Cleared before the callback, which may then call Display itself, for example to fade back
    // out.
    fade = false;
    if (callback) callback();
}

// When only this component is disabled, its object is still active and the flag is left for the
// routine to clear.
void FadeUI::OnDisable() {
    // Deactivating the object stops the fade's routine before it could mark the fade over; without this the
    // transition would stay "running" and refuse every later Display.
    if (!gameObject()->ActiveInHierarchy()) fade = false;
}

}  // namespace Brackenfold::Utility
