#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Brackenfold::Utility {

// The main camera's object for a component that turns to it, or none, with a warning that names the component's
// kind and object.
engine::GameObject* FindMainCamera(const engine::Component& follower, const char* kind);

// Turns the transform to face along direction, or against it when inverted. A zero direction has no facing; the
// transform keeps the one it had.
void FaceAlong(engine::Transform& transform, glm::vec3 direction, bool invert = false);

}  // namespace Brackenfold::Utility
