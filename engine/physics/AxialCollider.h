#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A collider shaped by a radius about the object's local y axis and a full height along it. The radius is scaled
// by the larger of the x and z scales, the height by the y scale.
class AxialCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);  // m
    float Height() const { return height_; }
    void SetHeight(float height);  // m, full height

protected:
    explicit AxialCollider(float height) : height_(height) {}  // m
    void CopyAxialSettingsTo(AxialCollider& copy) const {
        CopySettingsTo(copy);
        copy.radius_ = radius_;
        copy.height_ = height_;
    }

    // The radius at that scale, m, raised to the smallest size Bullet can collide.
    float ScaledRadius(const glm::vec3& scale) const;

    float radius_ = 0.5f;  // m
    float height_;         // m
};

}  // namespace engine
