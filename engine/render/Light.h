#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightType { DIRECTIONAL, POINT, SPOT };

// A light at its object's transform, shining along its forward (+z) for directional and spot lights.
class Light : public Component {
public:
    LightType type = LightType::POINT;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;   // multiplier; 0 is off
    float range = 10.0f;      // metres, point and spot: the light fades to nothing here
    float spotAngle = 30.0f;  // degrees, the full cone

    static constexpr int kMaxLights = 8;  // lights a draw takes into account; the brightest win
};

}  // namespace engine
