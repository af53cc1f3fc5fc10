#pragma once
#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Collider;
class Rigidbody;

// What a ray cast or a sweep found first.
struct RaycastHit {
    glm::vec3 point{0.0f};   // world, m
    glm::vec3 normal{0.0f};  // world unit vector, the surface's outward normal
    float distance = 0.0f;   // m along the cast from its start
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;  // none for a static collider
};

}  // namespace engine
