/*
 * Starts the inherited delayed show sequence at each enable.
 */
#include "game/presentation/utility/ExpandOnStart.h"

namespace Brackenfold::Utility {

void ExpandOnStart::OnEnable() {
    StartShowing();
}

}  // namespace Brackenfold::Utility
