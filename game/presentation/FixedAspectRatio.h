#pragma once
#include "engine/core/Component.h"

// Letterboxes or pillarboxes its object's camera to the target picture shape when the scene starts, and again
// whenever the window's size changes while followScreenSize is set (the desktop window can be resized).
class FixedAspectRatio : public engine::Component {
public:
    float targetAspectWidth = 16.0f;
    float targetAspectHeight = 9.0f;
    bool followScreenSize = false;

    void Start() override;
    void Update() override;

private:
    void Apply();
    int appliedWidth = 0, appliedHeight = 0;  // pixels, the screen size the rect was made for
};
