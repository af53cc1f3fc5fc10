#include "game/presentation/utility/Rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Brackenfold::Utility {

void Rotate::Update() {
    if (!rotate) return;
    glm::vec3 step = glm::radians(rotation * engine::Time::DeltaTime());
    // Euler angles applied about z, then x, then y, all in the object's own frame.
    glm::quat turn = glm::angleAxis(step.y, glm::vec3(0, 1, 0)) * glm::angleAxis(step.x, glm::vec3(1, 0, 0)) *
                     glm::angleAxis(step.z, glm::vec3(0, 0, 1));
    transform().SetLocalRotation(transform().LocalRotation() * turn);
}

}  // namespace Brackenfold::Utility
