#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Grows its object from nothing to its final size whenever it is enabled; a shop card's appear effect and the
// round-end screen's counted values, which are popped large and restarted so that they shrink back.
class ScaleOnAppear : public engine::Component {
public:
    static constexpr float SettledSquared = 0.001f;  // squared scale distance at which it stops
    static constexpr float GoneSquared = 0.01f;      // squared scale length at which DelayDeactivate hides it

    float scaleSpeed = 5.0f;  // scale units per second
    float finalScaleMultiplier = 1.0f;
    glm::vec3 desiredScale{1.0f};
    bool scaling = true;

    void OnEnable() override;
    void Update() override;

    // Starts it moving towards its wanted scale again from wherever it is.
    void Scaling() { scaling = true; }
    // Shrinks it away, then deactivates it.
    engine::Routine DelayDeactivate();
};
