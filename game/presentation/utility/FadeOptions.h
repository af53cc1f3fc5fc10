#pragma once

namespace Brackenfold::Utility {

// How the fades (Fade, FadeUI) are set up.
struct FadeOptions {
    bool startVisible = false;
    bool fadeChildren = true;  // fade every renderer or graphic below the object too, not only its own
    float fadeTime = 0.25f;    // seconds of game time for a whole fade

    bool FadeChildren() const { return fadeChildren; }
    void SetFadeChildren(bool value) { fadeChildren = value; }
    float FadeTime() const { return fadeTime; }
    void SetFadeTime(float seconds) { fadeTime = seconds; }
};

}  // namespace Brackenfold::Utility
