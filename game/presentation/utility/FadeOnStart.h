#pragma once
#include "game/presentation/utility/DisplayOnStart.h"
#include "game/presentation/utility/Fade.h"

namespace Brackenfold::Utility {

// Fades itself in each time its object is enabled. With a positive fadeOutDelay it then fades out that long
// after it has finished fading in and deactivates its object; with a negative one it starts again from its
// initial state at the next enable; with 0 it stays shown.
class FadeOnStart : public DisplayOnStart<Fade> {
public:
    float fadeInDelay = 0.0f;    // seconds of game time from enable to fading in
    float fadeOutDelay = -1.0f;  // seconds from faded in to fading out; 0 or less: never fades out

    float FadeInDelay() const { return fadeInDelay; }
    void SetFadeInDelay(float seconds) { fadeInDelay = seconds; }
    float FadeOutDelay() const { return fadeOutDelay; }
    void SetFadeOutDelay(float seconds) { fadeOutDelay = seconds; }

    void OnEnable() override;

protected:
    float ShowDelay() const override { return fadeInDelay; }
    float HideDelay() const override { return fadeOutDelay; }
};

}  // namespace Brackenfold::Utility
