/*
 * Calls StartShowing on every enable, not just the first, then logs that it did.
 */
#include "game/presentation/utility/FadeUIOnStart.h"

#include "engine/core/Log.h"

namespace Brackenfold::Utility {

void FadeUIOnStart::OnEnable() {
    StartShowing();
    engine::Log::Info("FadeOnStart enabled");
}

}  // namespace Brackenfold::Utility
