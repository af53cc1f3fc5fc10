#pragma once
#include "engine/core/Component.h"

// Keeps its object upright in the world.
class WorldOrient : public engine::Component {
public:
    void Update() override;
};
