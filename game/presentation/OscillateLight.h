#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Light.h"

// A slow flicker of a light about the intensity it had when it started.
class OscillateLight : public engine::Component {
public:
    engine::Handle<engine::Light> l;
    float amplitude = 0.4f;   // intensity either side of the start value
    float frequency = 0.15f;  // radians per second: a period of about 42 s
    float defaultIntensity = 0.0f;
    float phase = 0.0f;  // radians
    // A drift between 0.75 and 1.25 that the intensity does not use.
    float multiplier = 1.0f;
    float desiredMultiplier = 1.0f;

    static constexpr float MultiplierSpeed = 0.2f;  // drift per second

    void Start() override;
    void Update() override;
};
