#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The dissolve of a panel's material: in each time the panel is shown, out when its screen closes.
class DissipateUI : public engine::Component {
public:
    static constexpr float FadeInEnd = 0.5f;  // the dissolve value past which a dissolve ends

    bool Dissipated = false;
    // The panel's material float "_FadeIn": 1 whole, 0 and below gone.
    float FadeIn = 1.0f;

    void OnEnable() override;

    engine::Routine DissipateIn();
    engine::Routine DissipateOut();

private:
    void SetFadeIn(float value);
};
