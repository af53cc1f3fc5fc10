// The four collider shapes: their setters and how each becomes a Bullet shape.
#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/AxialCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Shapes smaller than this, m, are raised to it: Bullet cannot collide a shape of zero size.
constexpr float kMinExtent = 1.0e-4f;

// Bad input becomes 0 instead of keeping the old value; BuildShape later raises a zero radius or
// box side to kMinExtent.
float Extent(float value, const char* what) {
    if (!std::isfinite(value) || value < 0.0f) {
        Log::Error(std::string("Collider ") + what + " must be a finite, non-negative length; using 0");
        return 0.0f;
    }
    return value;
}

float MarginFor(float smallestHalfExtent) {
    // The margin shrinks with thin shapes, since Bullet takes it out of the half extents and a
    // fixed one could use them up. A half extent of 0.01 gives at most 0.002.
    return std::min(PhysicsTuning::kMaxMargin, 0.2f * smallestHalfExtent);
}

}  // namespace

void SphereCollider::SetRadius(float radius) {
    radius_ = Extent(radius, "radius");
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    // A sphere can't be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5.
    float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(kMinExtent, radius_ * s));
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = glm::vec3(Extent(size.x, "size"), Extent(size.y, "size"), Extent(size.z, "size"));
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    // Bullet takes half extents. A flat size of (1, 2, 0) at scale 1 gives (0.5, 1, 0.0001).
    glm::vec3 h = glm::max(glm::vec3(kMinExtent), 0.5f * size_ * scale);
    auto shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
    // Setting the margin after construction keeps the outer extents.
    shape->setMargin(MarginFor(std::min({h.x, h.y, h.z})));
    return shape;
}

void AxialCollider::SetRadius(float radius) {
    radius_ = Extent(radius, "radius");
    ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
    height_ = Extent(height, "height");
    ShapeChanged();
}

float AxialCollider::ScaledRadius(const glm::vec3& scale) const {
    // The axis runs along y, so only x and z widen the shape, and the larger wins to keep it
    // round.
    return std::max(kMinExtent, radius_ * std::max(scale.x, scale.z));
}

std::unique_ptr<btCollisionShape> CylinderCollider::BuildShape(const glm::vec3& scale) const {
    float r = ScaledRadius(scale);
    float h = std::max(kMinExtent, 0.5f * height_ * scale.y);
    auto shape = std::make_unique<btCylinderShape>(btVector3(r, h, r));
    shape->setMargin(MarginFor(std::min(r, h)));
    return shape;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    float r = ScaledRadius(scale);
    // The height includes both caps, but Bullet wants the distance between their centres: height 2
    // with radius 0.5 leaves 1. A height below the diameter leaves 0, a sphere taller than asked
    // for.
    float straight = std::max(0.0f, height_ * scale.y - 2.0f * r);
    return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
