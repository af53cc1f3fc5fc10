/*
 * Starts the inherited delayed show sequence at each enable and logs it.
 */
#include "game/presentation/utility/FadeOnStart.h"

#include "engine/core/Log.h"

namespace Brackenfold::Utility {

void FadeOnStart::OnEnable() {
    StartShowing();
    engine::Log::Info("FadeOnStart enabled");
}

}  // namespace Brackenfold::Utility
