#pragma once

namespace engine {

// An interface graphic with a fade alpha that multiplies its colour's alpha, eased over time by the graphic
// itself. Implemented by the graphics beside their Component base; found with GetComponents<ICrossFadeAlpha>().
class ICrossFadeAlpha {
public:
    virtual ~ICrossFadeAlpha() = default;
    // Eases the fade alpha from where it is to `alpha` (0 to 1) over `duration` seconds, of unscaled time when
    // ignoreTimeScale is set, else of game time; a duration of 0 sets it at once. A new call replaces a running one.
    virtual void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) = 0;
};

}  // namespace engine
