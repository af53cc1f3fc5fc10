#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class Texture;

// Something drawn on a canvas. Its alpha on screen is color.a × FadeAlpha(): a screen's ramp writes the colour's
// alpha and a graphic's own cross-fade writes the fade alpha, so neither overwrites the other.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  // catches the pointer (only while its final alpha is above 0)
    glm::vec4 tint{1.0f};       // set by a selectable that uses this as its target (hover, press, disabled)

    void SetAlpha(float a) { color.a = a; }
    float Alpha() const { return color.a; }
    float FadeAlpha() const { return fadeAlpha_; }
    // Sets the fade alpha at once, ending a running cross-fade.
    void SetFadeAlpha(float alpha);
    // Moves the fade alpha linearly to `alpha` over `duration` seconds (real seconds when ignoreTimeScale).
    // A new cross-fade replaces a running one; a duration of 0 or less sets it at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool IsFading() const { return fadeDuration_ > 0.0f; }
    float FinalAlpha() const { return color.a * fadeAlpha_ * tint.a; }
    glm::vec4 FinalColor() const { return glm::vec4(glm::vec3(color) * glm::vec3(tint), FinalAlpha()); }

    // Its rect; one is added when the object has none.
    RectTransform& Rect();
    // Whether a canvas point lands on it.
    virtual bool HitTest(glm::vec2 canvasPoint);

    void Update() override;

private:
    float fadeAlpha_ = 1.0f;
    float fadeFrom_ = 1.0f, fadeTo_ = 1.0f;
    float fadeElapsed_ = 0.0f, fadeDuration_ = 0.0f;
    bool fadeUnscaled_ = false;
};

// A rectangle in a colour, optionally textured, optionally filled only part way (from the left) for bars.
class Image : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    float fillAmount = 1.0f;  // 0..1 of the width shown
    // Round ends (a pill or a circle when square): the page dots and icons read better than boxes.
    bool rounded = false;
};

}  // namespace engine
