#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the object's local y axis; the height is the full length, caps included. The radius is scaled
// by the larger of the x and z scales, the height by the y scale.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);  // m
    float Height() const { return height_; }
    void SetHeight(float height);  // m, caps included

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;  // m
    float height_ = 2.0f;  // m
};

}  // namespace engine
