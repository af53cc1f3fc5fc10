/*
 * Runs a graphic's alpha cross-fade and tests points against its rect. CrossFadeAlpha stores the
 * start, target and duration and wakes the update, which moves the alpha until the duration
 * returns to 0, the mark of no fade.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::SetFadeAlpha(float alpha) {
    fadeAlpha_ = alpha;
    fadeDuration_ = 0.0f;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0.0f) {
        SetFadeAlpha(alpha);
        return;
    }
    // Starting from the current alpha avoids a jump when a running fade is replaced.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = alpha;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
    SetUpdateResting(false);
}

void Graphic::Update() {
    // Most graphics never fade: they wait out of the update until a cross-fade starts.
    if (fadeDuration_ <= 0.0f) {
        SetUpdateResting(true);
        return;
    }
    fadeElapsed_ += fadeUnscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    float t = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    // From 1 to 0 over 0.5 s, 0.125 s in gives 0.75.
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1.0f) fadeDuration_ = 0.0f;
}

RectTransform& Graphic::Rect() {
    if (auto* rt = GetComponent<RectTransform>()) return *rt;
    return *gameObject()->AddComponent<RectTransform>();
}

bool Graphic::HitTest(glm::vec2 canvasPoint) { return Rect().CanvasRect().Contains(canvasPoint); }

}  // namespace engine
