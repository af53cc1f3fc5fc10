#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

// A capsule along the object's local y axis; the height is the full length, caps included. The radius is scaled
// by the larger of the x and z scales, the height by the y scale.
class CapsuleCollider : public AxialCollider {
public:
    CapsuleCollider() : AxialCollider(2.0f) {}  // m

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace engine
