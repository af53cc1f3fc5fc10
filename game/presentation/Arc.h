#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"

// A pulse's lightning line: a jagged line between two points that thins away and then removes itself.
class Arc : public engine::Component {
public:
    static constexpr float StartWidth = 0.015f;  // width multiplier at first
    static constexpr float ThinningRate = 0.02f; // width multiplier lost per second, so an arc lasts 0.75 s

    engine::Handle<engine::LineRenderer> r;
    float noise = 0.02f;      // units a middle point strays at most (authored)
    int jumpsPerMeter = 20;   // points per unit of distance (authored)
    float multiplier = StartWidth;

    // The line gets ceil(distance × jumpsPerMeter) points from `from` to `to`; every point but the ends strays by
    // up to noise.
    void CreateArc(const glm::vec3& from, const glm::vec3& to);

    void Update() override;
};
