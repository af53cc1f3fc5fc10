#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTuning.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

// Axes a body may not move or turn along, in world space; combine with |.
enum class RigidbodyConstraints : std::uint32_t {
    NONE = 0,
    FREEZE_POSITION_X = 1u << 1,
    FREEZE_POSITION_Y = 1u << 2,
    FREEZE_POSITION_Z = 1u << 3,
    FREEZE_ROTATION_X = 1u << 4,
    FREEZE_ROTATION_Y = 1u << 5,
    FREEZE_ROTATION_Z = 1u << 6,
    FREEZE_POSITION = (1u << 1) | (1u << 2) | (1u << 3),
    FREEZE_ROTATION = (1u << 4) | (1u << 5) | (1u << 6),
    FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (std::uint32_t(set) & std::uint32_t(flag)) == std::uint32_t(flag);
}

enum class ForceMode {
    FORCE,            // N, spread over the next step
    ACCELERATION,     // m/s², spread over the next step, mass ignored
    IMPULSE,          // N·s, at once
    VELOCITY_CHANGE,  // m/s, at once, mass ignored
};

// A simulated body. Its colliders are those on its object and below it (down to another body). The body's origin is
// its object's origin; the physics step writes the body's pose back into the transform, and a transform moved by
// anyone else is taken up by the body at the next step (or at Physics::SyncTransforms).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Its settings, at rest: a copy starts without the original's motion.
    std::unique_ptr<Component> Clone() const override;

    float Mass() const { return mass_; }
    void SetMass(float kg);

    glm::vec3 Velocity() const;  // m/s
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;  // rad/s
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    // Share of the velocity lost per second (v *= 1 - damping·dt each step), 1/s.
    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float perSecond);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float perSecond);

    // A kinematic body is moved only by MovePosition/MoveRotation and its transform; contacts never push it.
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Held before and after every physics step, m/s.
    float MaxLinearSpeed() const { return maxLinearSpeed_; }
    void SetMaxLinearSpeed(float metresPerSecond);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::FORCE);

    // Kinematic bodies travel there during the next step (pushing what is in the way); others are put there at the
    // start of the next step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // At once: the body and its transform.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void ApplyFactors();
    void ApplyGravity();
    void Clamp();

    float mass_ = 1.0f;  // kg
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::NONE;
    float maxLinearSpeed_ = PhysicsTuning::kNoSpeedLimit;

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> emptyShape_;     // stands in while the body has no collider
    std::unique_ptr<btCollisionShape> compound_;       // when the colliders are several or offset
    std::vector<Collider*> colliders_;                 // joined into the shape, in id order
    std::vector<Collider*> triggers_;                  // trigger colliders that follow the body
    Collider* single_ = nullptr;                       // the one collider when the shape is that collider's own
    PhysicsWorld* world_ = nullptr;
    bool inWorld_ = false;
    bool shapeDirty_ = true;

    glm::vec3 pendingForce_{0.0f};  // N, for the next step
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 moveStartPosition_{0.0f};  // the pose a kinematic move starts from
    glm::quat moveStartRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lastPosition_{0.0f};  // the transform's pose when last synchronised
    glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t seenAt_ = 0;  // Transform::ChangeClock() when the last pose above matched the transform
};

}  // namespace engine
