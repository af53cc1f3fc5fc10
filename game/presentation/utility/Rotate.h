#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Brackenfold::Utility {

// Spins its object at a constant rate about its own axes.
class Rotate : public engine::Component {
public:
    bool rotate = true;
    glm::vec3 rotation{0.0f};  // degrees per second about the object's own x, y and z axes

    bool IsRotating() const { return rotate; }
    void SetIsRotating(bool value) { rotate = value; }
    glm::vec3 Rotation() const { return rotation; }
    void SetRotation(const glm::vec3& degreesPerSecond) { rotation = degreesPerSecond; }

    void Update() override;
};

}  // namespace Brackenfold::Utility
