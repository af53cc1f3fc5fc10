#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/PhysicsHook.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btTransform;
class btCollisionShape;
class btPersistentManifold;
class btDefaultCollisionConfiguration;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
class Scene;

// A scene's physics: a Bullet discrete dynamics world (y up, single precision) that the frame loop steps once per
// fixed step. It keeps the scene's bodies and colliders in Bullet, steps in substeps, holds maximum speeds, writes
// poses back into transforms and, after the solver, tells both sides of every contact and trigger overlap that
// began or ended. Single-threaded and deterministic: the same scene and inputs give the same bits.
class PhysicsWorld : public PhysicsHook {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, installed as its physics hook on first use; none without a scene.
    static PhysicsWorld* For(Scene* scene);

    void Step(float dt) override;
    // Takes up moved transforms, changed layers, scales and colliders now, so that queries see them.
    void SyncTransforms();

    void SetGravity(const glm::vec3& gravity);  // m/s²
    glm::vec3 Gravity() const { return gravity_; }

    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;

    // Queries see colliders as Bullet last saw them (see SyncTransforms). A layer mask has bit 1 << layer set for
    // each layer to see.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = kUnlimited, std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    // One ray asked several questions in one pass through the world: hits[i] is what Raycast with queries[i]'s
    // mask and triggers would give, left with no collider where it hits nothing. Returns how many hit.
    struct RayQuery {
        std::uint32_t layerMask = kAllLayers;
        bool hitTriggers = true;
    };
    int RaycastEach(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    std::span<const RayQuery> queries, std::span<RaycastHit> hits);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                         bool hitTriggers = true);
    std::vector<Collider*> OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                          std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    bool CapsuleCast(const glm::vec3& point0, const glm::vec3& point1, float radius, const glm::vec3& direction,
                     RaycastHit& hit, float maxDistance = kUnlimited, std::uint32_t layerMask = kAllLayers,
                     bool hitTriggers = true);

    std::size_t BodyCount() const { return bodies_.size(); }
    std::size_t ColliderCount() const { return colliders_.size(); }
    // Pairs of Bullet objects whose bounds overlap and that the filter let through: what the narrowphase looks at.
    std::size_t PairCount() const;

    // Used by the components.
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void MarkStructureDirty() { structureDirty_ = true; }
    void RemoveFromBullet(Rigidbody* body);
    void AddToBullet(Rigidbody* body);

    // Used by the Bullet callbacks.
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    static bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);
    bool CollidersMayTouch(const Collider* a, const Collider* b) const;
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    // Whether a query may look into this object at all (a compound's children are judged one by one).
    bool ObjectQueryable(const btCollisionObject* object, std::uint32_t layerMask, bool hitTriggers) const;
    bool ColliderVisible(const Collider* c, std::uint32_t layerMask, bool hitTriggers) const;

private:
    struct Touch {
        std::uint64_t key;
        Collider* a;  // lower id
        Collider* b;
        bool trigger;
        std::vector<ContactPoint> points;  // as seen by a; only filled for pairs that were not touching before
    };
    struct PairEvent {
        bool begin;
        bool trigger;
        Handle<Collider> a, b;
        Handle<Rigidbody> bodyA, bodyB;
        std::vector<ContactPoint> points;  // as seen by a
    };

    void Refresh();                 // polls transforms, layers and scales, then EnsureStructure
    void EnsureStructure();         // places and builds what changed
    Rigidbody* FindBody(Collider* c) const;
    void Place(Collider* c);
    void Unplace(Collider* c);
    void BuildColliderShape(Collider* c);
    void RebuildBody(Rigidbody* rb);
    void AddOwnObject(Collider* c);
    void RemoveOwnObject(Collider* c);
    void UpdateParking();           // triggers that can meet nothing leave Bullet, the others come back
    void Unpark(Collider* c);
    void UnparkForQuery(std::uint32_t layerMask, bool hitTriggers);
    void PrepareQuery(std::uint32_t layerMask, bool hitTriggers);
    void RefreshPairsOf(btCollisionObject* object);
    void RefreshAllPairs();
    void FollowBodies();            // trigger objects to their bodies' poses
    void Substep(float h, int index, int count);
    void ScanManifolds();
    void DiffAndQueue();
    void QueueEnd(const Touch& t);
    void WriteBack();
    void Dispatch();
    void DispatchSide(const PairEvent& e, bool sideA);
    void SortColliders(std::vector<Collider*>& out) const;
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, std::uint32_t layerMask,
                                   bool hitTriggers);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<class PhysicsDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<class PhysicsPairFilter> pairFilter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    glm::vec3 gravity_;

    std::vector<Collider*> colliders_;  // registered (enabled, active), in registration order
    std::vector<Rigidbody*> bodies_;
    bool structureDirty_ = false;
    bool resolveAll_ = false;  // every collider looks for its body again
    std::uint32_t layerMasks_[32];
    std::uint64_t matrixVersion_ = 0;
    std::unordered_set<std::uint64_t> ignored_;  // collider id pairs
    bool parkingDirty_ = true;            // a collider came, went or changed layer since the triggers were judged
    std::uint32_t parkedLayers_ = 0;      // layers with a parked trigger

    std::vector<Touch> touching_;   // sorted by key: pairs touching at the end of the last step
    std::vector<Touch> scanned_;    // gathered over the substeps of this step
    std::vector<Touch> spareTouches_;
    std::vector<PairEvent> events_;
    std::vector<Handle<class Component>> dispatchTargets_;  // DispatchSide's lists, kept for their storage
    Collision dispatchCollision_;
    bool dispatching_ = false;
};

}  // namespace engine
