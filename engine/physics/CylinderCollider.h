#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder along the object's local y axis: the shape of a disc. The radius is scaled by the larger of the x and
// z scales, the height by the y scale. Give a thin disc more collision height than it is drawn with: two discs of a
// few mm sink into each other at speed and one ends up on top of the other.
class CylinderCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);  // m
    float Height() const { return height_; }
    void SetHeight(float height);  // m, full height

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;  // m
    float height_ = 1.0f;  // m
};

}  // namespace engine
