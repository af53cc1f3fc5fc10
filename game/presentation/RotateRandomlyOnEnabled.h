#pragma once
#include "engine/core/Component.h"

// Tilts its object by a random angle in the picture's plane each time it is enabled.
class RotateRandomlyOnEnabled : public engine::Component {
public:
    static constexpr float MaxTilt = 20.0f;  // degrees either way about z

    void OnEnable() override;
};
