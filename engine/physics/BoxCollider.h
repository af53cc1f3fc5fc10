#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of the given full extents; each axis scaled by the object's scale.
class BoxCollider : public Collider {
public:
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size);  // m, full extents in the object's local space

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};  // m
};

}  // namespace engine
