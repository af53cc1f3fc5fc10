#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

// The gluttony mouth: fades in over fadeTime, holds, then fades out over fadeOutTime.
class GluttonyEat : public engine::Component {
public:
    engine::Handle<engine::Renderer> m;  // authored
    float fadeTime = 0.25f;              // seconds to fade in (authored)
    float fadeOutTime = 0.25f;           // seconds to fade out (authored)
    float timer = 0.0f;
    bool fadedOut = false;

    void Update() override;
};
