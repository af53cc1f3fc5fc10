#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Broadphase groups. Static colliders meet only moving things; kinematic bodies meet neither static colliders nor
// each other (they are moved, not pushed); triggers without a body see only what moves.
enum Group : int {
    DYNAMIC = 1,
    STATIC = 2,
    MOVING_TRIGGER = 4,
    STATIC_TRIGGER = 8,
    KINEMATIC = 16,
    ALL_GROUPS = 31,
};
constexpr int kMaskDynamic = ALL_GROUPS;
constexpr int kMaskStatic = DYNAMIC | MOVING_TRIGGER;
constexpr int kMaskMovingTrigger = ALL_GROUPS;
constexpr int kMaskStaticTrigger = DYNAMIC | MOVING_TRIGGER | KINEMATIC;
constexpr int kMaskKinematic = DYNAMIC | MOVING_TRIGGER | STATIC_TRIGGER;

// What a Bullet object's user pointer is.
constexpr int kOwnedByCollider = 1;
constexpr int kOwnedByBody = 2;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool ChildPairCallback(const btCollisionShape* a, const btCollisionShape* b) {
    return PhysicsWorld::ShapesMayTouch(a, b);
}

btTransform BodyPoseFromTransform(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    return ToBt(t.Position(), t.Rotation());
}

}  // namespace

// Bullet's world with the contacts its continuous detection makes for fast bodies in view: they live apart from
// the dispatcher's and a fast bounce may have no other contact.
class PhysicsDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    int PredictiveCount() const { return m_predictiveManifolds.size(); }
    btPersistentManifold* Predictive(int i) const { return m_predictiveManifolds[i]; }
};

// Bullet asks this once, when a pair of objects first overlaps in the broadphase: layers, ignored pairs and a body's
// own colliders are judged there, so that a refused pair never reaches the narrowphase. What changes that judgement
// later (a layer, the matrix, an ignored pair) refreshes the objects' proxies, so that their pairs are asked again.
class PhysicsPairFilter : public btOverlapFilterCallback {
public:
    explicit PhysicsPairFilter(const PhysicsWorld* world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        return world_->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                   static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorld* world_;
};

// Bullet's continuous detection sweeps through the broadphase itself, past the pair cache: it asks here. The
// narrowphase asks too, for every cached pair on every substep; those pairs were judged when the filter let them in
// (and are asked again whenever that judgement may change), so they are not judged a second time.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    PhysicsDispatcher(btCollisionConfiguration* config, PhysicsWorld* world)
        : btCollisionDispatcher(config), world_(world) {
        setNearCallback(&PhysicsDispatcher::CachedPairCallback);
    }

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && (inCachedPair_ || world_->PairAllowed(a, b));
    }

private:
    static void CachedPairCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
        auto& self = static_cast<PhysicsDispatcher&>(dispatcher);
        self.inCachedPair_ = true;
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        self.inCachedPair_ = false;
    }

    PhysicsWorld* world_;
    bool inCachedPair_ = false;
};

PhysicsWorld::PhysicsWorld() : gravity_(0.0f, -PhysicsTuning::kGravity, 0.0f) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<PhysicsDispatcher>(config_.get(), this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    pairFilter_ = std::make_unique<PhysicsPairFilter>(this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<PhysicsDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(ToBt(gravity_));
    gCompoundChildShapePairCallback = &ChildPairCallback;
    gCompoundCompoundChildShapePairCallback = &ChildPairCallback;
    for (int i = 0; i < 32; ++i) layerMasks_[i] = Physics::LayerCollisionMask(i);
    matrixVersion_ = Physics::LayerMatrixVersion();
}

PhysicsWorld::~PhysicsWorld() {
    // The components outlive their world when a scene is torn down: cut every link to it.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->objectInWorld_ = false;
        c->parked_ = false;
        c->inCompound_ = false;
        c->placed_ = false;
    }
    for (Rigidbody* rb : bodies_) {
        rb->world_ = nullptr;
        rb->inWorld_ = false;
        rb->colliders_.clear();
        rb->triggers_.clear();
        rb->single_ = nullptr;
        rb->shapeDirty_ = true;
        rb->body_->setCollisionShape(rb->emptyShape_.get());
    }
}

PhysicsWorld* PhysicsWorld::For(Scene* scene) {
    if (!scene) return nullptr;
    PhysicsHook* hook = scene->Physics();
    if (!hook) {
        auto world = std::make_unique<PhysicsWorld>();
        PhysicsWorld* raw = world.get();
        scene->SetPhysics(std::move(world));
        return raw;
    }
    auto* world = dynamic_cast<PhysicsWorld*>(hook);
    if (!world) Log::Error("The scene's physics hook is not a PhysicsWorld; colliders and bodies are left out");
    return world;
}

// ---- registration -------------------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->world_ == this) return;
    if (c->world_) c->world_->RemoveCollider(c);
    c->world_ = this;
    c->placed_ = false;
    c->seenAt_ = 0;
    colliders_.push_back(c);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), c);
    if (it == colliders_.end()) return;
    Rigidbody* rb = c->inCompound_ ? c->body_ : nullptr;
    Unplace(c);
    colliders_.erase(it);
    c->world_ = nullptr;
    // Its shape may be freed before the next step: the body must not hold it until then.
    if (rb && rb->world_ == this) RebuildBody(rb);
    // Its contacts end now. The other side hears of it if this collider is only disabled; a destroyed one's
    // contacts are dropped.
    std::erase_if(touching_, [&](const Touch& t) {
        if (t.a != c && t.b != c) return false;
        QueueEnd(t);
        return true;
    });
    std::erase_if(scanned_, [&](const Touch& t) { return t.a == c || t.b == c; });
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->world_ == this) return;
    if (rb->world_) rb->world_->RemoveBody(rb);
    rb->world_ = this;
    bodies_.push_back(rb);
    btTransform pose = BodyPoseFromTransform(*rb);
    rb->body_->setWorldTransform(pose);
    rb->body_->setInterpolationWorldTransform(pose);
    rb->lastPosition_ = rb->transform().Position();
    rb->lastRotation_ = rb->transform().Rotation();
    rb->seenAt_ = 0;
    rb->shapeDirty_ = true;
    rb->ApplyGravity();
    rb->ApplyFactors();
    structureDirty_ = true;
    resolveAll_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    auto it = std::find(bodies_.begin(), bodies_.end(), rb);
    if (it == bodies_.end()) return;
    std::vector<Collider*> attached = rb->colliders_;
    attached.insert(attached.end(), rb->triggers_.begin(), rb->triggers_.end());
    for (Collider* c : attached) Unplace(c);
    RemoveFromBullet(rb);
    rb->body_->setCollisionShape(rb->emptyShape_.get());
    rb->compound_.reset();
    rb->single_ = nullptr;
    rb->shapeDirty_ = true;
    bodies_.erase(it);
    rb->world_ = nullptr;
    structureDirty_ = true;
    resolveAll_ = true;
}

void PhysicsWorld::RemoveFromBullet(Rigidbody* rb) {
    if (!rb->inWorld_) return;
    world_->removeRigidBody(rb->body_.get());
    rb->inWorld_ = false;
}

void PhysicsWorld::AddToBullet(Rigidbody* rb) {
    if (rb->inWorld_) return;
    int group = rb->isKinematic_ ? KINEMATIC : DYNAMIC;
    int mask = rb->colliders_.empty() ? 0 : (rb->isKinematic_ ? kMaskKinematic : kMaskDynamic);
    world_->addRigidBody(rb->body_.get(), group, mask);
    rb->inWorld_ = true;
}

// ---- placement ----------------------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(Collider* c) const {
    Rigidbody* rb = c->gameObject()->GetComponentInParent<Rigidbody>();
    return (rb && rb->world_ == this) ? rb : nullptr;
}

void PhysicsWorld::BuildColliderShape(Collider* c) {
    glm::vec3 scale = c->transform().LossyScale();
    c->shape_ = c->BuildShape(glm::abs(scale));
    c->shape_->setUserPointer(c);
    c->builtScale_ = scale;
    c->shapeDirty_ = false;
}

void PhysicsWorld::Place(Collider* c) {
    Rigidbody* rb = FindBody(c);
    c->body_ = rb;
    c->lastParent_ = c->transform().Parent();
    c->layer_ = c->gameObject()->layer;
    if (c->shapeDirty_ || !c->shape_) BuildColliderShape(c);
    if (rb) c->localPose_ = BodyPoseFromTransform(*rb).inverse() * c->WorldPoseFromTransform();
    auto byId = [](const Collider* x, const Collider* y) { return x->id_ < y->id_; };
    if (c->isTrigger_ || !rb) {
        AddOwnObject(c);
        if (rb) rb->triggers_.insert(std::upper_bound(rb->triggers_.begin(), rb->triggers_.end(), c, byId), c);
    } else {
        rb->colliders_.insert(std::upper_bound(rb->colliders_.begin(), rb->colliders_.end(), c, byId), c);
        c->inCompound_ = true;
        rb->shapeDirty_ = true;
    }
    c->placed_ = true;
    parkingDirty_ = true;
}

void PhysicsWorld::Unplace(Collider* c) {
    if (c->objectInWorld_) RemoveOwnObject(c);
    if (Rigidbody* rb = c->body_) {
        std::erase(rb->colliders_, c);
        std::erase(rb->triggers_, c);
        if (c->inCompound_) rb->shapeDirty_ = true;
        if (rb->single_ == c) {
            // The body must not keep a shape that may be rebuilt or freed.
            RemoveFromBullet(rb);
            rb->body_->setCollisionShape(rb->emptyShape_.get());
            rb->single_ = nullptr;
        }
        if (rb->compound_ && c->inCompound_) {
            RemoveFromBullet(rb);
            rb->body_->setCollisionShape(rb->emptyShape_.get());
            rb->compound_.reset();
        }
    }
    c->inCompound_ = false;
    c->parked_ = false;
    c->body_ = nullptr;
    c->placed_ = false;
    c->seenAt_ = 0;
    parkingDirty_ = true;
}

void PhysicsWorld::AddOwnObject(Collider* c) {
    if (!c->object_) c->object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->object_.get();
    o->setCollisionShape(c->shape_.get());
    o->setUserPointer(c);
    o->setUserIndex(kOwnedByCollider);
    o->setFriction(c->friction_);
    o->setRestitution(c->bounciness_);
    int flags = o->getCollisionFlags() & ~(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                           btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_STATIC_OBJECT);
    btTransform pose;
    int group, mask;
    if (c->isTrigger_) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Always awake, so that a sleeping body inside still counts as inside.
        o->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (c->body_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        pose = c->body_->body_->getWorldTransform() * c->localPose_;
        group = MOVING_TRIGGER;
        mask = kMaskMovingTrigger;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        pose = c->WorldPoseFromTransform();
        c->lastPose_ = pose;
        group = c->isTrigger_ ? STATIC_TRIGGER : STATIC;
        mask = c->isTrigger_ ? kMaskStaticTrigger : kMaskStatic;
    }
    o->setCollisionFlags(flags);
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    world_->addCollisionObject(o, group, mask);
    c->objectInWorld_ = true;
}

void PhysicsWorld::RemoveOwnObject(Collider* c) {
    world_->removeCollisionObject(c->object_.get());
    c->objectInWorld_ = false;
}

// A trigger whose layer meets no layer that another collider of the world is on can have no pair: Bullet would
// still move it, re-bound it and sweep the broadphase for it on every substep, so it waits outside until a collider
// it could meet arrives. Judged again whenever a collider comes, goes or changes layer, and when the matrix changes.
void PhysicsWorld::UpdateParking() {
    parkingDirty_ = false;
    std::uint32_t present = 0, shared = 0;  // layers with a collider; with two or more
    for (const Collider* c : colliders_) {
        if (!c->placed_) continue;
        const std::uint32_t bit = 1u << (c->layer_ & 31);
        shared |= present & bit;
        present |= bit;
    }
    parkedLayers_ = 0;
    for (Collider* c : colliders_) {
        if (!c->isTrigger_ || !c->placed_) continue;
        const int layer = c->layer_ & 31;
        const std::uint32_t bit = 1u << layer;
        // Its own layer counts only when another collider is on it too; the matrix is symmetric.
        const std::uint32_t others = (shared & bit) ? present : present & ~bit;
        const bool meetsSomeone = (layerMasks_[layer] & others) != 0;
        if (!meetsSomeone && c->objectInWorld_) {
            RemoveOwnObject(c);
            c->parked_ = true;
        } else if (meetsSomeone && c->parked_) {
            Unpark(c);
        }
        if (c->parked_) parkedLayers_ |= bit;
    }
}

void PhysicsWorld::Unpark(Collider* c) {
    // Its pose on its body was not followed while it waited.
    if (c->body_) c->localPose_ = BodyPoseFromTransform(*c->body_).inverse() * c->WorldPoseFromTransform();
    c->parked_ = false;
    AddOwnObject(c);
}

// A query may look for parked triggers: they come back until the next step judges them again.
void PhysicsWorld::UnparkForQuery(std::uint32_t layerMask, bool hitTriggers) {
    if (!hitTriggers || (parkedLayers_ & layerMask) == 0) return;
    for (Collider* c : colliders_) {
        if (c->parked_ && (layerMask & (1u << (c->layer_ & 31))) != 0) Unpark(c);
    }
    parkedLayers_ &= ~layerMask;
    parkingDirty_ = true;
}

void PhysicsWorld::PrepareQuery(std::uint32_t layerMask, bool hitTriggers) {
    EnsureStructure();
    UnparkForQuery(layerMask, hitTriggers);
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    RemoveFromBullet(rb);
    btRigidBody* body = rb->body_.get();
    body->setCollisionShape(rb->emptyShape_.get());
    rb->compound_.reset();
    rb->single_ = nullptr;
    btCollisionShape* shape = rb->emptyShape_.get();
    if (rb->colliders_.size() == 1 && &rb->colliders_[0]->gameObject()->transform() == &rb->transform() &&
        rb->colliders_[0]->center_ == glm::vec3(0.0f)) {
        rb->single_ = rb->colliders_[0];
        shape = rb->single_->shape_.get();
    } else if (!rb->colliders_.empty()) {
        auto compound = std::make_unique<btCompoundShape>(true, int(rb->colliders_.size()));
        btTransform bodyPose = BodyPoseFromTransform(*rb);
        for (Collider* c : rb->colliders_) {
            c->localPose_ = bodyPose.inverse() * c->WorldPoseFromTransform();
            compound->addChildShape(c->localPose_, c->shape_.get());
        }
        shape = compound.get();
        rb->compound_ = std::move(compound);
    }
    body->setCollisionShape(shape);

    btVector3 inertia(0, 0, 0);
    if (rb->isKinematic_) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0.0f, inertia);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (rb->colliders_.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * rb->mass_;  // a 0.5 m ball's
        else shape->calculateLocalInertia(rb->mass_, inertia);
        body->setMassProps(rb->mass_, inertia);
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->updateInertiaTensor();
    if (!rb->colliders_.empty()) {
        body->setFriction(rb->colliders_[0]->friction_);
        body->setRestitution(rb->colliders_[0]->bounciness_);
    }
    // Continuous detection for what moves more than half its thickness in a substep; slower bodies never need it.
    float half = 0.0f;
    if (!rb->colliders_.empty() && !rb->isKinematic_) {
        btVector3 lo, hi;
        btTransform identity;
        identity.setIdentity();
        shape->getAabb(identity, lo, hi);
        half = 0.5f * (hi - lo).minAxis();
    }
    body->setCcdMotionThreshold(PhysicsTuning::kCcdMotionShare * half);
    body->setCcdSweptSphereRadius(PhysicsTuning::kCcdSweptShare * half);
    rb->ApplyGravity();
    rb->ApplyFactors();
    rb->shapeDirty_ = false;
    AddToBullet(rb);
    for (Collider* c : rb->triggers_) c->object_->setWorldTransform(body->getWorldTransform() * c->localPose_);
}

void PhysicsWorld::EnsureStructure() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    bool all = resolveAll_;
    resolveAll_ = false;
    for (Collider* c : colliders_) {
        if (c->placed_ && all && FindBody(c) != c->body_) Unplace(c);
        if (!c->placed_) {
            Unplace(c);
            Place(c);
        }
    }
    for (Rigidbody* rb : bodies_)
        if (rb->shapeDirty_ || !rb->inWorld_) RebuildBody(rb);
}

std::size_t PhysicsWorld::PairCount() const {
    return std::size_t(broadphase_->getOverlappingPairCache()->getNumOverlappingPairs());
}

void PhysicsWorld::RefreshPairsOf(btCollisionObject* object) {
    // A new proxy: its pairs are dropped (their contacts with them) and found again through the filter.
    if (object && object->getBroadphaseHandle()) world_->refreshBroadphaseProxy(object);
}

void PhysicsWorld::RefreshAllPairs() {
    for (int i = 0; i < world_->getNumCollisionObjects(); ++i) RefreshPairsOf(world_->getCollisionObjectArray()[i]);
}

void PhysicsWorld::Refresh() {
    if (Physics::LayerMatrixVersion() != matrixVersion_) {
        matrixVersion_ = Physics::LayerMatrixVersion();
        for (int i = 0; i < 32; ++i) layerMasks_[i] = Physics::LayerCollisionMask(i);
        RefreshAllPairs();
        parkingDirty_ = true;
    }
    // What a transform gives (scale, poses) is looked at only where the transform or one above it changed since the
    // last look: anything else would give the same values again.
    const std::uint64_t now = Transform::ChangeClock();
    for (Collider* c : colliders_) {
        const Transform& t = c->transform();
        if (t.Parent() != c->lastParent_) {
            c->lastParent_ = t.Parent();
            c->placed_ = false;
            structureDirty_ = true;
            resolveAll_ = true;
        }
        if (c->gameObject()->layer != c->layer_) {
            c->layer_ = c->gameObject()->layer;
            parkingDirty_ = true;
            if (c->objectInWorld_) RefreshPairsOf(c->object_.get());
            else if (c->body_ && c->body_->inWorld_) RefreshPairsOf(c->body_->body_.get());
        }
        // Looked up once: nothing moves a transform before the end of this refresh.
        c->movedSinceSeen_ = t.WorldChangedSince(c->seenAt_);
        if (c->movedSinceSeen_ && t.LossyScale() != c->builtScale_) {
            c->shapeDirty_ = true;
            c->placed_ = false;
            structureDirty_ = true;
        }
    }
    EnsureStructure();
    if (parkingDirty_) UpdateParking();
    for (Rigidbody* rb : bodies_) {
        const Transform& t = rb->transform();
        glm::vec3 p;
        glm::quat q;
        bool poseRead = false;
        auto readPose = [&] {
            if (poseRead) return;
            p = t.Position();
            q = t.Rotation();
            poseRead = true;
        };
        if (t.WorldChangedSince(rb->seenAt_)) {
            readPose();
            if (p != rb->lastPosition_ || q != rb->lastRotation_) {
                // Moved by someone else: the body jumps there, keeping its velocity.
                btTransform pose = ToBt(p, q);
                rb->body_->setWorldTransform(pose);
                rb->body_->setInterpolationWorldTransform(pose);
                rb->body_->activate(true);
                rb->lastPosition_ = p;
                rb->lastRotation_ = q;
            }
            rb->seenAt_ = now;
        }
        if (rb->compound_) {
            auto* compound = static_cast<btCompoundShape*>(rb->compound_.get());
            for (int i = 0; i < int(rb->colliders_.size()); ++i) {
                Collider* c = rb->colliders_[std::size_t(i)];
                if (&c->transform() == &rb->transform() || !c->movedSinceSeen_) continue;
                readPose();
                btTransform local = ToBt(p, q).inverse() * c->WorldPoseFromTransform();
                if (!(local == c->localPose_)) {
                    c->localPose_ = local;
                    compound->updateChildTransform(i, local, true);
                }
            }
        }
        for (Collider* c : rb->triggers_) {
            if (c->parked_ || (&c->transform() == &rb->transform() && c->center_ == glm::vec3(0.0f))) continue;
            if (!c->movedSinceSeen_) continue;
            readPose();
            c->localPose_ = ToBt(p, q).inverse() * c->WorldPoseFromTransform();
        }
    }
    for (Collider* c : colliders_) {
        if (!c->body_ && c->objectInWorld_ && c->movedSinceSeen_) {
            btTransform pose = c->WorldPoseFromTransform();
            if (!(pose == c->lastPose_)) {
                c->object_->setWorldTransform(pose);
                c->object_->setInterpolationWorldTransform(pose);
                c->lastPose_ = pose;
            }
        }
        c->seenAt_ = now;
    }
}

void PhysicsWorld::SyncTransforms() {
    Refresh();
    FollowBodies();
    world_->updateAabbs();
}

void PhysicsWorld::FollowBodies() {
    for (Rigidbody* rb : bodies_) {
        if (rb->triggers_.empty()) continue;
        const btTransform& pose = rb->body_->getWorldTransform();
        for (Collider* c : rb->triggers_)
            if (c->objectInWorld_) c->object_->setWorldTransform(pose * c->localPose_);
    }
}

// ---- stepping -----------------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    Refresh();
    for (Rigidbody* rb : bodies_) {
        const bool moving = rb->hasMovePosition_ || rb->hasMoveRotation_;
        if (rb->isKinematic_ && moving) {
            // Only a kinematic move travels from here over the substeps.
            rb->moveStartPosition_ = ToGlm(rb->body_->getWorldTransform().getOrigin());
            rb->moveStartRotation_ = ToGlm(rb->body_->getWorldTransform().getRotation());
        }
        if (!rb->isKinematic_ && moving) {
            btTransform pose = rb->body_->getWorldTransform();
            if (rb->hasMovePosition_) pose.setOrigin(ToBt(rb->movePosition_));
            if (rb->hasMoveRotation_) pose.setRotation(ToBt(rb->moveRotation_));
            rb->body_->setWorldTransform(pose);
            rb->body_->setInterpolationWorldTransform(pose);
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        }
    }
    const int n = PhysicsTuning::kSubsteps;
    for (int i = 0; i < n; ++i) Substep(dt / float(n), i, n);
    for (Rigidbody* rb : bodies_) {
        rb->pendingForce_ = glm::vec3(0.0f);
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
    WriteBack();
    DiffAndQueue();
    Dispatch();
}

void PhysicsWorld::Substep(float h, int index, int count) {
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_) continue;
        btRigidBody* body = rb->body_.get();
        if (rb->isKinematic_) {
            if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
            // Travel there over the substeps; Bullet derives the pushing velocity from each stride.
            float s = float(index + 1) / float(count);
            btTransform pose = body->getWorldTransform();
            if (rb->hasMovePosition_)
                pose.setOrigin(ToBt(glm::mix(rb->moveStartPosition_, rb->movePosition_, s)));
            if (rb->hasMoveRotation_) pose.setRotation(ToBt(glm::slerp(rb->moveStartRotation_, rb->moveRotation_, s)));
            body->setWorldTransform(pose);
            continue;
        }
        if (!body->isActive()) continue;
        if (rb->pendingForce_ != glm::vec3(0.0f)) body->applyCentralForce(ToBt(rb->pendingForce_));
        if (rb->linearDamping_ > 0.0f)
            body->setLinearVelocity(body->getLinearVelocity() * std::max(0.0f, 1.0f - h * rb->linearDamping_));
        if (rb->angularDamping_ > 0.0f)
            body->setAngularVelocity(body->getAngularVelocity() * std::max(0.0f, 1.0f - h * rb->angularDamping_));
        rb->Clamp();
    }
    FollowBodies();
    world_->stepSimulation(h, 0, h);
    for (Rigidbody* rb : bodies_)
        if (!rb->isKinematic_) rb->Clamp();
    ScanManifolds();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_ || !rb->body_->isActive()) continue;
        const btTransform& pose = rb->body_->getWorldTransform();
        Transform& t = rb->transform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        rb->lastPosition_ = t.Position();
        rb->lastRotation_ = t.Rotation();
        rb->seenAt_ = Transform::ChangeClock();  // the body's own pose is now the transform's
    }
}

// ---- contacts -----------------------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kOwnedByCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kOwnedByBody) return nullptr;
    auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
    if (rb->single_) return rb->single_;
    if (rb->compound_ && childIndex >= 0 && childIndex < int(rb->colliders_.size()))
        return rb->colliders_[std::size_t(childIndex)];
    return nullptr;
}

bool PhysicsWorld::CollidersMayTouch(const Collider* a, const Collider* b) const {
    if ((layerMasks_[a->layer_ & 31] & (1u << (b->layer_ & 31))) == 0) return false;
    return ignored_.empty() || !ignored_.count(PairKey(a->id_, b->id_));
}

bool PhysicsWorld::ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb || !ca->world_) return true;
    return ca->world_->CollidersMayTouch(ca, cb);
}

bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    auto entity = [](const btCollisionObject* o, const Rigidbody*& body, const Collider*& single) {
        if (o->getUserIndex() == kOwnedByCollider) {
            single = static_cast<const Collider*>(o->getUserPointer());
            body = single->body_;
        } else if (o->getUserIndex() == kOwnedByBody) {
            body = static_cast<const Rigidbody*>(o->getUserPointer());
            single = body->single_;
        }
    };
    const Rigidbody *ba = nullptr, *bb = nullptr;
    const Collider *ca = nullptr, *cb = nullptr;
    entity(a, ba, ca);
    entity(b, bb, cb);
    if (ba && ba == bb) return false;  // a body's own triggers and colliders never meet each other
    if (ca && cb) return CollidersMayTouch(ca, cb);
    // A compound: some child must meet a layer of the other side; the children are judged one by one later.
    auto layers = [](const Rigidbody* body, const Collider* single, std::uint32_t& bits, std::uint32_t& meets,
                     const std::uint32_t* masks) {
        bits = meets = 0;
        auto add = [&](const Collider* c) {
            bits |= 1u << (c->layer_ & 31);
            meets |= masks[c->layer_ & 31];
        };
        if (single) add(single);
        else if (body)
            for (const Collider* c : body->colliders_) add(c);
    };
    std::uint32_t bitsA, meetsA, bitsB, meetsB;
    layers(ba, ca, bitsA, meetsA, layerMasks_);
    layers(bb, cb, bitsB, meetsB, layerMasks_);
    return (meetsA & bitsB) != 0 && (meetsB & bitsA) != 0;
}

namespace {
// A point counts as touching when the shapes meet, or when the solver pushed on it (a fast body's contact is
// solved a little before the shapes meet).
bool Touching(const btManifoldPoint& p) {
    return p.getDistance() < PhysicsTuning::kTouchDistance || p.getAppliedImpulse() > 0.0f;
}
}  // namespace

void PhysicsWorld::ScanManifolds() {
    const int count = dispatcher_->getNumManifolds();
    auto* dynamics = static_cast<PhysicsDynamicsWorld*>(world_.get());
    const int predictive = dynamics->PredictiveCount();
    for (int i = 0; i < count + predictive; ++i) {
        btPersistentManifold* m = i < count ? dispatcher_->getManifoldByIndexInternal(i) : dynamics->Predictive(i - count);
        const int points = m->getNumContacts();
        int first = -1;
        for (int p = 0; p < points && first < 0; ++p)
            if (Touching(m->getContactPoint(p))) first = p;
        if (first < 0) continue;
        const btManifoldPoint& p0 = m->getContactPoint(first);
        Collider* c0 = ColliderOf(m->getBody0(), p0.m_index0);
        Collider* c1 = ColliderOf(m->getBody1(), p0.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        bool swapped = c0->id_ > c1->id_;
        Touch t{PairKey(c0->id_, c1->id_), swapped ? c1 : c0, swapped ? c0 : c1, c0->isTrigger_ || c1->isTrigger_, {}};
        bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), t,
                                              [](const Touch& x, const Touch& y) { return x.key < y.key; });
        if (!wasTouching && !t.trigger) {
            // Bullet's normal points from body1 towards body0; ours point towards the collider a.
            float sign = swapped ? -1.0f : 1.0f;
            for (int p = first; p < points; ++p) {
                const btManifoldPoint& mp = m->getContactPoint(p);
                if (!Touching(mp)) continue;
                ContactPoint cp;
                cp.point = ToGlm((mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f);
                cp.normal = ToGlm(mp.m_normalWorldOnB) * sign;
                cp.separation = mp.getDistance();
                t.points.push_back(cp);
            }
        }
        scanned_.push_back(std::move(t));
    }
}

void PhysicsWorld::QueueEnd(const Touch& t) {
    PairEvent e{false, t.trigger, Handle<Collider>(t.a), Handle<Collider>(t.b),
                Handle<Rigidbody>(t.a->body_), Handle<Rigidbody>(t.b->body_), {}};
    events_.push_back(std::move(e));
}

void PhysicsWorld::DiffAndQueue() {
    auto byKey = [](const Touch& x, const Touch& y) { return x.key < y.key; };
    std::stable_sort(scanned_.begin(), scanned_.end(), byKey);
    // Keep the last record of each pair: its points are the latest substep's.
    std::vector<Touch>& now = spareTouches_;  // the last step's list, reused for its storage
    now.clear();
    now.reserve(scanned_.size());
    for (std::size_t i = 0; i < scanned_.size(); ++i) {
        if (i + 1 < scanned_.size() && scanned_[i + 1].key == scanned_[i].key) {
            // A pair can have several manifolds (a compound's children); keep any points found.
            if (scanned_[i + 1].points.empty()) scanned_[i + 1].points = std::move(scanned_[i].points);
            continue;
        }
        now.push_back(std::move(scanned_[i]));
    }
    scanned_.clear();
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < now.size()) {
        if (j == now.size() || (i < touching_.size() && touching_[i].key < now[j].key)) {
            QueueEnd(touching_[i++]);
        } else if (i == touching_.size() || now[j].key < touching_[i].key) {
            const Touch& t = now[j++];
            events_.push_back(PairEvent{true, t.trigger, Handle<Collider>(t.a), Handle<Collider>(t.b),
                                        Handle<Rigidbody>(t.a->body_), Handle<Rigidbody>(t.b->body_), t.points});
        } else {
            ++i;
            ++j;
        }
    }
    touching_.swap(now);
    for (Touch& t : touching_) t.points.clear();
}

void PhysicsWorld::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    // Callbacks may end contacts (disabling or destroying colliders): those ends join the queue and are told here.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        PairEvent e = std::move(events_[i]);  // out of the queue, which the callbacks may grow
        DispatchSide(e, true);
        DispatchSide(e, false);
    }
    events_.clear();
    dispatching_ = false;
}

void PhysicsWorld::DispatchSide(const PairEvent& e, bool sideA) {
    Collider* self = sideA ? e.a.Get() : e.b.Get();
    Collider* other = sideA ? e.b.Get() : e.a.Get();
    if (!self || !other) return;
    GameObject* selfObject = self->gameObject();
    if (!selfObject->IsAlive() || !selfObject->ActiveInHierarchy()) return;
    Rigidbody* selfBody = sideA ? e.bodyA.Get() : e.bodyB.Get();
    Rigidbody* otherBody = sideA ? e.bodyB.Get() : e.bodyA.Get();

    // Kept from one call to the next, so that a contact allocates nothing once the lists have grown. A world tells
    // one event side at a time (Dispatch does not nest); a callback that steps another world uses that world's.
    std::vector<Handle<Component>>& targets = dispatchTargets_;
    Collision& collision = dispatchCollision_;
    for (const auto& c : selfObject->Components()) targets.emplace_back(c.get());
    if (selfBody && selfBody->gameObject() != selfObject && selfBody->gameObject()->ActiveInHierarchy())
        for (const auto& c : selfBody->gameObject()->Components()) targets.emplace_back(c.get());

    collision.contacts.clear();
    if (!e.trigger) {
        collision.collider = Handle<Collider>(other);
        collision.rigidbody = Handle<Rigidbody>(otherBody);
        collision.gameObject = Handle<GameObject>(other->gameObject());
        collision.contacts.assign(e.points.begin(), e.points.end());
        if (!sideA)
            for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
        glm::vec3 vSelf = selfBody ? selfBody->Velocity() : glm::vec3(0.0f);
        glm::vec3 vOther = otherBody ? otherBody->Velocity() : glm::vec3(0.0f);
        collision.relativeVelocity = vSelf - vOther;
    }
    Handle<Collider> otherHandle(other);
    for (const Handle<Component>& h : targets) {
        Component* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
            if (e.trigger) {
                if (!otherHandle) break;  // destroyed by an earlier callback: nothing left to tell about
                if (e.begin) c->OnTriggerEnter(*otherHandle);
                else c->OnTriggerExit(*otherHandle);
            } else {
                if (e.begin) c->OnCollisionEnter(collision);
                else c->OnCollisionExit(collision);
            }
        } catch (const std::exception& ex) {
            Log::Exception(ex);
        } catch (...) {
            Log::Exception("unknown exception in a contact callback", CurrentStackTrace(1));
        }
    }
    // The handles let go now, not with the next contact; the lists keep their room.
    targets.clear();
    collision.collider = nullptr;
    collision.rigidbody = nullptr;
    collision.gameObject = nullptr;
    collision.contacts.clear();
    collision.relativeVelocity = glm::vec3(0.0f);
}

// ---- settings -----------------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!Finite(gravity)) {
        Log::Error("Gravity must be finite; ignored");
        return;
    }
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (Rigidbody* rb : bodies_) {
        rb->ApplyGravity();
        rb->body_->activate(true);
    }
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    std::uint64_t key = PairKey(a.id_, b.id_);
    if (ignore) ignored_.insert(key);
    else ignored_.erase(key);
    auto objectOf = [](Collider& c) -> btCollisionObject* {
        if (c.objectInWorld_) return c.object_.get();
        if (c.body_ && c.body_->inWorld_) return c.body_->body_.get();
        return nullptr;
    };
    btCollisionObject* oa = objectOf(a);
    btCollisionObject* ob = objectOf(b);
    if (!oa || !ob || oa == ob) return;
    if (a.inCompound_ || b.inCompound_) {
        // A compound's children are judged when Bullet pairs them up: its pairs are found again from scratch.
        RefreshPairsOf(oa);
        RefreshPairsOf(ob);
        return;
    }
    // Only this pair changes: the two objects' other contacts keep what Bullet knows of them. A touching pair
    // that is dropped ends at the next step.
    btOverlappingPairCache* pairs = broadphase_->getOverlappingPairCache();
    btBroadphaseProxy* pa = oa->getBroadphaseHandle();
    btBroadphaseProxy* pb = ob->getBroadphaseHandle();
    if (!pa || !pb) return;
    if (ignore) {
        pairs->removeOverlappingPair(pa, pb, dispatcher_.get());
    } else if (!pairs->findPair(pa, pb) && TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) {
        pairs->addOverlappingPair(pa, pb);  // through the filter, which may still refuse it
    }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    return ignored_.count(PairKey(a.id_, b.id_)) != 0;
}

}  // namespace engine
