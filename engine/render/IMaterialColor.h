#pragma once
#include <glm/vec4.hpp>

namespace engine {

// A renderer whose own material colour can be read and written (colour fades). Implemented by the drawing
// components beside their Component base; found on an object with GetComponents<IMaterialColor>().
class IMaterialColor {
public:
    virtual ~IMaterialColor() = default;
    // The colour of this renderer's own material (red, green, blue, alpha, each 0 to 1).
    virtual glm::vec4 MaterialColor() const = 0;
    // Writes this renderer's own material, never one it shares with other renderers.
    virtual void SetMaterialColor(const glm::vec4& color) = 0;
};

}  // namespace engine
