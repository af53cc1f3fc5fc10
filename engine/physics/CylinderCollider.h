#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

// A cylinder along the object's local y axis: the shape of a disc. The radius is scaled by the larger of the x and
// z scales, the height by the y scale. Give a thin disc more collision height than it is drawn with: two discs of a
// few mm sink into each other at speed and one ends up on top of the other.
class CylinderCollider : public AxialCollider {
public:
    CylinderCollider() : AxialCollider(1.0f) {}  // m

    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<CylinderCollider>();
        CopyAxialSettingsTo(*copy);
        return copy;
    }

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace engine
