#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// Switches objects on and off for the touch build when the scene starts.
class MobileManager : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> EnableOnMobile;
    std::vector<engine::Handle<engine::GameObject>> DisableOnMobile;

    void Start() override;
};
