#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshRenderer;
}

// The dissolve of a panel's material: in each time the panel is shown, out when its screen closes.
class DissipateUI : public engine::Component {
public:
    static constexpr float FadeInEnd = 0.5f;  // the dissolve value past which a dissolve ends
    static constexpr const char* FadeInProperty = "_FadeIn";
    static constexpr const char* Sound = "UrnMenuOpen";

    bool Dissipated = false;
    // The panel's material float "_FadeIn": 1 whole, 0 and below gone. Kept here as well, for a panel without `r`.
    float FadeIn = 1.0f;
    engine::Handle<engine::MeshRenderer> r;  // the panel whose material dissolves; none for a plain panel

    void OnEnable() override;

    engine::Routine DissipateIn();
    engine::Routine DissipateOut();

private:
    void SetFadeIn(float value);
};
