#pragma once
#include "game/presentation/utility/DisplayOnStart.h"
#include "game/presentation/utility/Expand.h"

namespace Brackenfold::Utility {

// Expands itself each time its object is enabled. With a positive contractDelay it then contracts that long
// after it has finished expanding and deactivates its object; with a negative one it starts again from its
// initial state at the next enable; with 0 it stays shown.
class ExpandOnStart : public DisplayOnStart<Expand> {
public:
    float expandDelay = 0.0f;     // seconds of game time from enable to expanding
    float contractDelay = -1.0f;  // seconds from expanded to contracting; 0 or less: never contracts

    float ExpandDelay() const { return expandDelay; }
    void SetExpandDelay(float seconds) { expandDelay = seconds; }

    void OnEnable() override;

protected:
    float ShowDelay() const override { return expandDelay; }
    float HideDelay() const override { return contractDelay; }
};

}  // namespace Brackenfold::Utility
