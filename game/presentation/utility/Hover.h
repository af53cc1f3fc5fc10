#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Brackenfold::Utility {

// Bobs its object up and down about where it started, on a sine of the game time.
class Hover : public engine::Component {
public:
    bool RandomPhase = false;  // draw a phase at start, so equal objects side by side do not bob in step
    bool hover = true;
    float amplitude = 0.0f;  // units of local height either side of the start position
    float frequency = 0.0f;  // radians per second of game time

    bool IsHovering() const { return hover; }
    void SetIsHovering(bool value) { hover = value; }
    float Amplitude() const { return amplitude; }
    void SetAmplitude(float value) { amplitude = value; }
    float Frequency() const { return frequency; }
    void SetFrequency(float value) { frequency = value; }

    void Start() override;
    void Update() override;

private:
    glm::vec3 initialPosition{0.0f};
    float phase = 0.0f;  // radians
};

}  // namespace Brackenfold::Utility
