#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);  // m, in the object's local space

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;  // m
};

}  // namespace engine
