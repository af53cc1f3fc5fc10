#pragma once
#include "engine/core/Component.h"

// Sways its object about its local z axis.
class OscillateZRotation : public engine::Component {
public:
    float amplitude = 0.0f;  // degrees either side
    float frequency = 0.0f;  // radians per second

    void Update() override;
};
