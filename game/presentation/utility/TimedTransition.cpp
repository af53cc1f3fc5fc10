/*
 * Start arms a transition; a refused start throws before the stored callback is touched, so the
 * running one keeps its own.
 */
#include "game/presentation/utility/TimedTransition.h"

#include "engine/core/Log.h"

namespace Brackenfold::Utility {

void TimedTransition::Start(std::function<void()> done, const char* busyMessage) {
    if (running) throw engine::EngineError(busyMessage);
    callback = std::move(done);
    running = true;
}

}  // namespace Brackenfold::Utility
