#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// An impact's shake of the view, asked for by the rules (a piece on a wall, a burst) without knowing who shakes:
// the presentation's CameraShake publishes itself as Current. Without one nothing shakes.
class ScreenShake : public engine::Component {
public:
    static inline engine::Handle<ScreenShake> Current;

    // duration in seconds, amplitude in units of the shaken holder's parent.
    virtual void Shake(float duration, float amplitude) = 0;
};
