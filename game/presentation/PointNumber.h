#pragma once
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
}

// A number that floats up from a spot on the board, fades in, lingers and fades away.
class PointNumber : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.25f;     // fade in and fade out, seconds
    static constexpr float LingerSeconds = 0.5f;    // at full alpha before the fade out, seconds
    static constexpr float DriftSpeed = 0.15f;      // upward speed, and the largest sideways one, units per second

    glm::vec3 vel{0.0f};  // units per second
    engine::Handle<engine::Label> text;  // the label on the template that draws the number

    // What the number shows; `text` is given these each frame (the colour's alpha times Alpha).
    std::string Text;
    glm::vec4 Color{1.0f};
    float FontSize = 0.0f;
    float Alpha = 0.0f;

    void Init(float number, float fontSize, const glm::vec4& color);
    void Update() override;

private:
    void Draw();
    engine::Routine Life();
    engine::Routine FadeTo(float target);
};
