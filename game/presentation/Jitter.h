#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Shakes its object about where it stood when it was enabled, a new offset every period.
class Jitter : public engine::Component {
public:
    float amplitude = 0.5f;  // largest offset per axis, units of the parent's space
    float period = 0.07f;    // seconds between offsets

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Shake();
};
