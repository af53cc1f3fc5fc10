#include "engine/physics/Collider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Creation order across all worlds: pairs are ordered by it, so contacts are reported in the same order every run.
std::uint32_t g_nextColliderId = 1;
}  // namespace

Collider::Collider() : id_(g_nextColliderId++) {
    localPose_.setIdentity();
    lastPose_.setIdentity();
}

Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("Collider centre must be finite; ignored");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = std::isfinite(friction) ? std::max(0.0f, friction) : 0.0f;
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = std::isfinite(bounciness) ? std::clamp(bounciness, 0.0f, 1.0f) : 0.0f;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return body_; }

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::For(GetScene())) world->AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    placed_ = false;
    if (world_) world_->MarkStructureDirty();
}

Bounds Collider::WorldBounds() const {
    const glm::vec3 lossy = transform().LossyScale();
    // The shape the world built for this scale answers as a fresh one would, without building one on every call.
    std::unique_ptr<btCollisionShape> built;
    const btCollisionShape* shape = shape_.get();
    if (!shape || shapeDirty_ || builtScale_ != lossy) {
        built = BuildShape(glm::abs(lossy));
        shape = built.get();
    }
    if (!shape) return Bounds{transform().Position(), transform().Position()};
    btVector3 lo, hi;
    shape->getAabb(WorldPoseFromTransform(), lo, hi);
    // The engine's shapes keep their outer extents when their margin is set, so Bullet's box is the shape's own.
    return Bounds{glm::min(glm::vec3(lo.x(), lo.y(), lo.z()), glm::vec3(hi.x(), hi.y(), hi.z())),
                  glm::max(glm::vec3(lo.x(), lo.y(), lo.z()), glm::vec3(hi.x(), hi.y(), hi.z()))};
}

btTransform Collider::WorldPoseFromTransform() const {
    const Transform& t = transform();
    glm::quat rotation = t.Rotation();
    glm::vec3 position = t.Position();
    if (center_ != glm::vec3(0.0f)) position += rotation * (center_ * t.LossyScale());
    return ToBt(position, rotation);
}

void Collider::CopySettingsTo(Collider& copy) const {
    copy.isTrigger_ = isTrigger_;
    copy.center_ = center_;
    copy.friction_ = friction_;
    copy.bounciness_ = bounciness_;
}

}  // namespace engine
