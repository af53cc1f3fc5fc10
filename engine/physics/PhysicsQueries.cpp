// The world's queries: ray cast, sphere and capsule overlap, capsule sweep.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The length a query may reach, or a negative value (with a log line) when the request is unusable.
float QueryLength(float maxDistance) {
    // NaN compares false with everything, so it needs its own test. The caller writes the log line
    // when it sees the negative result.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return -1.0f;
    // An infinite distance passes the test above and is capped here.
    return std::min(maxDistance, PhysicsTuning::kMaxQueryDistance);
}

// For a compound shape Bullet puts the child's index in m_triangleIndex. A hit on a plain convex
// shape comes without this info and gives -1.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Keeps the nearest visible collider along one ray. Filtering happens twice: needsCollision skips
// whole objects early, and addSingleResult checks the collider actually hit, because one body can
// join colliders on different layers.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world;
    std::uint32_t mask;
    bool triggers;
    Collider* hit = nullptr;
    btVector3 normal{0, 0, 0};

    RayCallback(const PhysicsWorld* w, std::uint32_t m, bool t) : world(w), mask(m), triggers(t) {
        // Selects Bullet's GJK caster for convex shapes in place of the default sub-simplex one,
        // which is faster but approximate.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world->ObjectQueryable(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = world->ColliderOf(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        // Returning the unchanged fraction leaves the ray at its present length, so a filtered
        // collider doesn't hide what lies behind it. Of two hits at the same fraction, the one
        // reported first stays.
        if (!c || !world->ColliderVisible(c, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        // A normal given in the object's space is only rotated into the world, since a direction
        // has no position to move.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Several ray callbacks in one: each query keeps its own nearest hit, and Bullet is told the farthest of them so
// that it reports every hit that is nearer for some query.
struct MultiRayCallback : btCollisionWorld::RayResultCallback {
    // The nearest hit of the query at the same index. A fraction of 1 is the end of the ray, and a
    // null collider means that nothing was hit.
    struct Nearest {
        Collider* hit = nullptr;
        btScalar fraction = 1.0f;
        btVector3 normal{0, 0, 0};
    };
    const PhysicsWorld* world;
    std::span<const PhysicsWorld::RayQuery> queries;
    std::vector<Nearest> nearest;

    MultiRayCallback(const PhysicsWorld* w, std::span<const PhysicsWorld::RayQuery> q)
        : world(w), queries(q), nearest(q.size()) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // One query that could see the object is enough to test it; addSingleResult then decides
        // for each query separately.
        for (const PhysicsWorld::RayQuery& q : queries)
            if (world->ObjectQueryable(object, q.layerMask, q.hitTriggers)) return true;
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = world->ColliderOf(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        // With nearest fractions 0.3 and 1.0 the ray must stay at full length, or the second query
        // would lose its hits beyond 0.3. Once that query finds something at 0.5, the ray is cut
        // to 0.5. Queries that can't see this collider still count towards the farthest.
        btScalar farthest = 0.0f;
        for (std::size_t i = 0; i < queries.size(); ++i) {
            Nearest& n = nearest[i];
            if (world->ColliderVisible(c, queries[i].layerMask, queries[i].hitTriggers) && r.m_hitFraction < n.fraction) {
                n.hit = c;
                n.fraction = r.m_hitFraction;
                n.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            }
            farthest = std::max(farthest, n.fraction);
        }
        m_closestHitFraction = farthest;
        m_collisionObject = r.m_collisionObject;
        return farthest;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* probe;
    std::uint32_t mask;
    bool triggers;
    std::vector<Collider*> found;

    OverlapCallback(const PhysicsWorld* w, const btCollisionObject* p, std::uint32_t m, bool t)
        : world(w), probe(p), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe && world->ObjectQueryable(o, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the shapes are close but still apart. A distance of
        // exactly zero, shapes just touching, counts as an overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe may come as either of the two objects, and the child index has to be taken
        // from the same side as the object found.
        bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* o = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = world->ColliderOf(o, firstIsProbe ? index1 : index0);
        // A collider can give several contact points, so it is added only the first time.
        if (c && world->ColliderVisible(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

// The sweep's counterpart of RayCallback, with the same two filters and the same rule for the
// nearest hit. It also keeps the contact point, which can't be worked out from the fraction
// because the swept shape has a size.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
    std::uint32_t mask;
    bool triggers;
    Collider* hit = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};

    SweepCallback(const PhysicsWorld* w, std::uint32_t m, bool t) : world(w), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world->ObjectQueryable(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = world->ColliderOf(r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo));
        if (!c || !world->ColliderVisible(c, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit = c;
        // For a convex sweep Bullet gives this point in world space, despite the field's name, so
        // it needs no transform.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// A capsule's pose from its two end points (the centres of its caps).
btTransform CapsulePose(const glm::vec3& p0, const glm::vec3& p1) {
    glm::vec3 axis = p1 - p0;
    float length = glm::length(axis);
    btQuaternion q = btQuaternion::getIdentity();
    // Bullet's capsule lies along its local y axis, so y is turned onto the line between the
    // points. Ends at (0,0,0) and (2,0,0) give a quarter turn onto x and a centre at (1,0,0).
    // Points that nearly coincide have no usable direction and keep the identity, which also
    // avoids dividing by zero.
    if (length > 1e-6f) q = shortestArcQuat(btVector3(0, 1, 0), ToBt(axis / length));
    return btTransform(q, ToBt(0.5f * (p0 + p1)));
}

void FillHit(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    hit.point = ToGlm(point);
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    btVector3 n = normal.length2() > 0 ? normal.normalized() : normal;
    hit.normal = ToGlm(n);
    hit.distance = distance;
    hit.collider = Handle<Collider>(c);
    hit.rigidbody = Handle<Rigidbody>(c->AttachedRigidbody());
}

}  // namespace

bool PhysicsWorld::ColliderVisible(const Collider* c, std::uint32_t layerMask, bool hitTriggers) const {
    if (c->IsTrigger() && !hitTriggers) return false;
    // The layer is read from the object at query time. The range test guards the shift, which is
    // undefined for a negative count or one of 32 and more.
    int layer = c->gameObject()->layer;
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

bool PhysicsWorld::ObjectQueryable(const btCollisionObject* object, std::uint32_t layerMask, bool hitTriggers) const {
    // The user index tells what the user pointer holds: 2 for a Rigidbody, 1 for a Collider. The
    // casts here rely on the two being set together; objects with another index are skipped.
    if (object->getUserIndex() == 2) {
        auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
        if (rb->colliders_.empty()) return false;
        // A body with a single collider can be decided here. One with several is let through, and
        // the callbacks check the collider of each hit.
        return !rb->single_ || ColliderVisible(rb->single_, layerMask, hitTriggers);
    }
    if (object->getUserIndex() == 1)
        return ColliderVisible(static_cast<const Collider*>(object->getUserPointer()), layerMask, hitTriggers);
    return false;
}

void PhysicsWorld::SortColliders(std::vector<Collider*>& out) const {
    // Ids follow creation order, so the result doesn't depend on the order in which Bullet reports
    // overlaps.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers) {
    float length = QueryLength(maxDistance);
    if (!Finite(origin) || !Finite(direction) || length < 0.0f) {
        Log::Error("Raycast needs a finite origin and direction and a non-negative distance");
        return false;
    }
    float dirLength = glm::length(direction);
    // A direction without length points nowhere and a ray without length reaches nothing: both are
    // plain misses, with no log line. The hit is left untouched, as on each path that returns
    // false.
    if (dirLength < 1e-12f || length == 0.0f) return false;
    // Has to come before the ray test: collider setters only mark a change, and the shapes are
    // rebuilt before the next query.
    PrepareQuery(layerMask, hitTriggers);
    // The direction need not be a unit vector. With (0,0,2) and a length of 10 the ray ends 10 m
    // along z, and a fraction of 0.25 then means a distance of 2.5 m.
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / dirLength * length);
    RayCallback cb(this, layerMask, hitTriggers);
    world_->rayTest(from, to, cb);
    if (!cb.hit) return false;
    FillHit(hit, cb.hit, from.lerp(to, cb.m_closestHitFraction), cb.normal, cb.m_closestHitFraction * length);
    return true;
}

int PhysicsWorld::RaycastEach(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              std::span<const RayQuery> queries, std::span<RaycastHit> hits) {
    float length = QueryLength(maxDistance);
    // There may be more hits than queries; the extra ones are not touched.
    if (!Finite(origin) || !Finite(direction) || length < 0.0f || hits.size() < queries.size()) {
        Log::Error("RaycastEach needs a finite origin and direction, a non-negative distance and a hit for each query");
        return 0;
    }
    float dirLength = glm::length(direction);
    if (dirLength < 1e-12f || length == 0.0f || queries.empty()) return 0;
    // One preparation serves all the queries, so it gets the combined layers of those that want
    // triggers. If none does, the mask stays 0.
    std::uint32_t triggerLayers = 0;
    for (const RayQuery& q : queries)
        if (q.hitTriggers) triggerLayers |= q.layerMask;
    PrepareQuery(triggerLayers, true);
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / dirLength * length);
    MultiRayCallback cb(this, queries);
    world_->rayTest(from, to, cb);
    int found = 0;
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const MultiRayCallback::Nearest& n = cb.nearest[i];
        // A miss leaves its hit as the caller passed it. The return value counts hits and is no
        // index: hits[i] belongs to queries[i], with gaps where a query found nothing.
        if (!n.hit) continue;
        FillHit(hits[i], n.hit, from.lerp(to, n.fraction), n.normal, n.fraction * length);
        ++found;
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose,
                                             std::uint32_t layerMask, bool hitTriggers) {
    PrepareQuery(layerMask, hitTriggers);
    // The probe lives only for this call and is not added to the world. It borrows the caller's
    // shape, which must outlive the contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb(this, &probe, layerMask, hitTriggers);
    world_->contactTest(&probe, cb);
    SortColliders(cb.found);
    return cb.found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                                   bool hitTriggers) {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("OverlapSphere needs a finite centre and a non-negative radius");
        return {};
    }
    // A zero radius is allowed and raised to a tiny one, so the sphere acts almost as a point.
    btSphereShape sphere(std::max(radius, 1e-6f));
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                                    std::uint32_t layerMask, bool hitTriggers) {
    if (!Finite(point0) || !Finite(point1) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("OverlapCapsule needs finite end points and a non-negative radius");
        return {};
    }
    // Bullet measures a capsule's height between the cap centres, so the distance between the
    // points fits as it is. Points 1 m apart with a radius of 0.5 make a capsule 2 m long overall.
    btCapsuleShape capsule(std::max(radius, 1e-6f), glm::length(point1 - point0));
    return Overlap(capsule, CapsulePose(point0, point1), layerMask, hitTriggers);
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& point0, const glm::vec3& point1, float radius,
                               const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                               std::uint32_t layerMask, bool hitTriggers) {
    float length = QueryLength(maxDistance);
    if (!Finite(point0) || !Finite(point1) || !Finite(direction) || !std::isfinite(radius) || radius < 0.0f ||
        length < 0.0f) {
        Log::Error("CapsuleCast needs finite points and direction, a non-negative radius and distance");
        return false;
    }
    float dirLength = glm::length(direction);
    if (dirLength < 1e-12f || length == 0.0f) return false;
    PrepareQuery(layerMask, hitTriggers);
    btCapsuleShape capsule(std::max(radius, 1e-6f), glm::length(point1 - point0));
    btTransform from = CapsulePose(point0, point1);
    btTransform to = from;
    // Only the origin moves and the rotation is shared, so the capsule slides without turning.
    to.setOrigin(from.getOrigin() + ToBt(direction / dirLength * length));
    SweepCallback cb(this, layerMask, hitTriggers);
    world_->convexSweepTest(&capsule, from, to, cb, 0.0f);
    if (!cb.hit) return false;
    // The distance is how far the capsule travels before it touches, not how far the contact point
    // lies from either end point.
    FillHit(hit, cb.hit, cb.point, cb.normal, cb.m_closestHitFraction * length);
    return true;
}

}  // namespace engine
