#pragma once
#include "engine/core/Component.h"

// Development only: logs every frame whether a piece could be spawned where this object stands, by the same
// spawn-check layers the free-spot search uses.
class DebugCollider : public engine::Component {
public:
    static constexpr float RayLength = 0.01f;  // units

    void Update() override;
};
