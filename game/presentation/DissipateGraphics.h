#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

// Fades a panel's graphics in each time it is shown.
class DissipateGraphics : public engine::Component {
public:
    static constexpr float FadeSeconds = 1.0f;  // scaled seconds

    std::vector<engine::Handle<engine::Graphic>> graphics;  // below it, inactive ones included; found when it wakes

    void Awake() override;
    void OnEnable() override;
};
