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

// A short text that floats up from a point on the board, fades in, lingers and fades away.
class StatusText : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.25f;    // fade in and fade out, seconds
    static constexpr float LingerSeconds = 0.5f;   // from the start of the fade in to the fade out, seconds
    static constexpr float DriftSpeed = 0.15f;     // units per second

    engine::Handle<engine::Label> text;
    glm::vec3 vel{0.0f};  // units per second

    void Init(const std::string& t, const glm::vec4& color);
    void Update() override;

private:
    engine::Routine Life();
};
