#pragma once
#include <cstdint>
#include <memory>

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// The base of every collider. A collider under a Rigidbody (on its object or below it) is joined into that body;
// one with no body above it is static and follows its transform when moved. A trigger never pushes anything and
// reports overlaps instead of contacts. The object's lossy scale rescales the shape; its layer filters contacts
// through the layer collision matrix.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from its object's origin, in the object's local space (scaled with it), m.
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    // Surface friction (0 = none) and restitution (0 = no bounce, 1 = full); Bullet multiplies the two sides'.
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider is joined into, or none for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // The world box around the shape where its transform stands now, whether or not the collider is enabled.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // Builds the Bullet shape for the given lossy scale (absolute values).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;

protected:
    // Called by a shape's setters: the shape is rebuilt before the next step or query.
    void ShapeChanged();
    // The settings every collider has, for a copy (Component::Clone).
    void CopySettingsTo(Collider& copy) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // The pose of the shape in the world, from the transform (centre included).
    btTransform WorldPoseFromTransform() const;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    // Bookkeeping of the world it lives in.
    std::uint32_t id_;                             // creation order, for deterministic pair order
    PhysicsWorld* world_ = nullptr;                // set while registered
    Rigidbody* body_ = nullptr;                    // the body it is joined into or follows (trigger)
    std::unique_ptr<btCollisionShape> shape_;      // built for builtScale_
    std::unique_ptr<btCollisionObject> object_;    // its own Bullet object: triggers and static colliders
    bool objectInWorld_ = false;
    bool parked_ = false;                          // a trigger kept out of Bullet: no collider it could meet exists
    bool inCompound_ = false;                      // a member of body_'s shape
    bool shapeDirty_ = true;
    bool placed_ = false;                          // placement (body, own object) is current
    int layer_ = 0;                                // the object's layer when last looked at
    const void* lastParent_ = nullptr;             // the transform's parent when last looked at
    glm::vec3 builtScale_{1.0f};
    btTransform localPose_;                        // pose relative to body_ (centre included)
    btTransform lastPose_;                         // static: world pose last given to Bullet
    bool movedSinceSeen_ = false;                  // the transform changed after seenAt_, as the last refresh found
    std::uint64_t seenAt_ = 0;                     // Transform::ChangeClock() when the above last matched the transform
};

}  // namespace engine
