#pragma once
#include "engine/core/Component.h"

// Letterboxes or pillarboxes its object's camera to the target picture shape, once, when the scene starts.
class FixedAspectRatio : public engine::Component {
public:
    float targetAspectWidth = 16.0f;
    float targetAspectHeight = 9.0f;

    void Start() override;
};
