/*
 * Keeps a Bullet rigid body in line with a component's settings, motion and pose. Velocities live
 * in the Bullet body itself, whereas mass and the kinematic switch are stored here and flagged for
 * the world to rebuild. Forces and move targets are only recorded, for the world's next step. The
 * Bullet body exists from construction on, so the setters work before a world is joined; OnEnable
 * joins the scene's world and OnDisable leaves it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() {
    emptyShape_ = std::make_unique<btEmptyShape>();
    // The inertia is given by hand because an empty shape has none to compute; a zero inertia
    // would keep the body from turning.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape_.get(), btVector3(0.1f, 0.1f, 0.1f));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(2);  // a body's own Bullet object (see PhysicsWorld)
    // Without this flag Bullet would overwrite the body's gravity with the world's on joining,
    // undoing SetUseGravity(false).
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setSleepingThresholds(PhysicsTuning::kSleepLinearSpeed, PhysicsTuning::kSleepAngularSpeed);
    body_->setDamping(0.0f, 0.0f);  // damping is ours, applied per substep
    ApplyGravity();
}

Rigidbody::~Rigidbody() {
    // Bullet's world holds a plain pointer to body_, so the body has to leave before the members
    // are destroyed.
    if (world_) world_->RemoveBody(this);
}

std::unique_ptr<Component> Rigidbody::Clone() const {
    auto copy = std::make_unique<Rigidbody>();
    copy->SetMass(mass_);
    copy->SetLinearDamping(linearDamping_);
    copy->SetAngularDamping(angularDamping_);
    copy->SetIsKinematic(isKinematic_);
    copy->SetUseGravity(useGravity_);
    copy->SetConstraints(constraints_);
    copy->SetMaxLinearSpeed(maxLinearSpeed_);
    return copy;
}

void Rigidbody::SetMass(float kg) {
    if (!std::isfinite(kg) || kg <= 0.0f) {
        Log::Error("Rigidbody mass must be positive and finite; ignored");
        return;
    }
    mass_ = kg;
    // The Bullet body keeps its old mass here, while AddForce uses the new mass_ from now on.
    shapeDirty_ = true;
    if (world_) world_->MarkStructureDirty();
}

glm::vec3 Rigidbody::Velocity() const { return ToGlm(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Error("Rigidbody velocity must be finite; ignored");
        return;
    }
    // The factor is 0 on frozen axes: with FREEZE_POSITION_Y, (3, 5, 0) becomes (3, 0, 0). Clamp
    // runs afterwards, so a frozen component doesn't count towards the speed.
    body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
    Clamp();
    // A zero velocity wakes nothing, so a sleeping body can be set to rest again and stay asleep.
    if (velocity != glm::vec3(0.0f)) body_->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const { return ToGlm(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!Finite(angularVelocity)) {
        Log::Error("Rigidbody angular velocity must be finite; ignored");
        return;
    }
    body_->setAngularVelocity(ToBt(angularVelocity) * body_->getAngularFactor());
    if (angularVelocity != glm::vec3(0.0f)) body_->activate(true);
}

void Rigidbody::SetLinearDamping(float perSecond) {
    // Negative, infinite and NaN values all end as 0, which means no damping.
    linearDamping_ = std::isfinite(perSecond) ? std::max(0.0f, perSecond) : 0.0f;
}

void Rigidbody::SetAngularDamping(float perSecond) {
    angularDamping_ = std::isfinite(perSecond) ? std::max(0.0f, perSecond) : 0.0f;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    shapeDirty_ = true;
    if (world_) world_->MarkStructureDirty();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyGravity();
    // Bullet applies no gravity to a sleeping body, so one that dozed off without it would
    // otherwise stay hanging.
    body_->activate(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyFactors();
    body_->activate(true);
}

void Rigidbody::SetMaxLinearSpeed(float metresPerSecond) {
    // Infinity passes and means no limit, and 0 passes and holds the body still.
    if (std::isnan(metresPerSecond) || metresPerSecond < 0.0f) {
        Log::Error("Rigidbody maximum speed must be a non-negative number; ignored");
        return;
    }
    maxLinearSpeed_ = metresPerSecond;
    Clamp();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody force must be finite; ignored");
        return;
    }
    if (isKinematic_) return;
    // FORCE and ACCELERATION add up until the step, the latter turned into newtons with the mass
    // at the time of the call: 3 m/s² on 2 kg adds 6 N. The other two change the velocity now, an
    // impulse of 6 N·s on 2 kg by 3 m/s, and go through SetVelocity so that frozen axes and the
    // speed limit still hold.
    switch (mode) {
        case ForceMode::FORCE: pendingForce_ += force; break;
        case ForceMode::ACCELERATION: pendingForce_ += force * mass_; break;
        case ForceMode::IMPULSE: SetVelocity(Velocity() + force / mass_); break;
        case ForceMode::VELOCITY_CHANGE: SetVelocity(Velocity() + force); break;
    }
    body_->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!Finite(position)) {
        Log::Error("Rigidbody target position must be finite; ignored");
        return;
    }
    // A second call before the step replaces the first target. The flag is separate from the
    // rotation's, so either can be set alone.
    hasMovePosition_ = true;
    movePosition_ = position;
    body_->activate(true);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    hasMoveRotation_ = true;
    moveRotation_ = glm::normalize(rotation);
    body_->activate(true);
}

glm::vec3 Rigidbody::Position() const {
    // Outside a world the Bullet pose may be stale, so the transform answers instead.
    return world_ ? ToGlm(body_->getWorldTransform().getOrigin()) : transform().Position();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    if (!Finite(position)) {
        Log::Error("Rigidbody position must be finite; ignored");
        return;
    }
    transform().SetPosition(position);
    // Read back from the transform so that the world's comparison with the last known pose doesn't
    // take this move for someone else's.
    lastPosition_ = transform().Position();
    btTransform t = body_->getWorldTransform();
    t.setOrigin(ToBt(position));
    body_->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between these two poses; moving both
    // makes this a jump without speed.
    body_->setInterpolationWorldTransform(t);
    body_->activate(true);
}

glm::quat Rigidbody::Rotation() const {
    return world_ ? ToGlm(body_->getWorldTransform().getRotation()) : transform().Rotation();
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    transform().SetRotation(rotation);
    lastRotation_ = transform().Rotation();
    btTransform t = body_->getWorldTransform();
    t.setRotation(ToBt(lastRotation_));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    body_->activate(true);
}

// A body that Bullet merely wants to put to sleep still counts as awake.
bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() { body_->activate(true); }

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::For(GetScene())) world->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::ApplyFactors() {
    auto free = [this](RigidbodyConstraints axis) { return HasFlag(constraints_, axis) ? 0.0f : 1.0f; };
    btVector3 linear(free(RigidbodyConstraints::FREEZE_POSITION_X), free(RigidbodyConstraints::FREEZE_POSITION_Y),
                     free(RigidbodyConstraints::FREEZE_POSITION_Z));
    btVector3 angular(free(RigidbodyConstraints::FREEZE_ROTATION_X), free(RigidbodyConstraints::FREEZE_ROTATION_Y),
                      free(RigidbodyConstraints::FREEZE_ROTATION_Z));
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    // A frozen axis also stops what motion the body had along it.
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

void Rigidbody::ApplyGravity() {
    // This copies the gravity of the moment, so it must run again when the body joins a world or
    // the world's gravity changes.
    glm::vec3 g = world_ ? world_->Gravity() : glm::vec3(0.0f, -PhysicsTuning::kGravity, 0.0f);
    body_->setGravity(useGravity_ ? ToBt(g) : btVector3(0, 0, 0));
}

void Rigidbody::Clamp() {
    // Written as a negation so that a NaN limit would also leave the velocity alone.
    if (!(maxLinearSpeed_ < PhysicsTuning::kNoSpeedLimit)) return;
    btVector3 v = body_->getLinearVelocity();
    btScalar speed2 = v.length2();
    // Scales the whole vector and so keeps its direction: with a limit of 5, (6, 8, 0) at speed 10
    // becomes (3, 4, 0). The strict comparison also rules out dividing by zero at rest.
    if (speed2 > maxLinearSpeed_ * maxLinearSpeed_) body_->setLinearVelocity(v * (maxLinearSpeed_ / std::sqrt(speed2)));
}

}  // namespace engine
