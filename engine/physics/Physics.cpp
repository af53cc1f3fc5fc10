/*
 * Forwards each query to the world of the current scene and keeps the layer collision matrix,
 * which is shared by all worlds. Without a world a query answers as a miss: false, zero or an
 * empty list. Calls on a pair of colliders go to the world of the first collider's scene instead,
 * whichever scene is current. Matrix edits also advance a version number, so a world can notice a
 * change by comparing it with the number it saw last.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Bit b of entry a is set while layers a and b collide. The pair is stored in both entries, so a
// lookup gives the same answer in either order.
std::array<std::uint32_t, 32> g_layerMasks = [] {
    std::array<std::uint32_t, 32> m{};
    m.fill(0xFFFFFFFFu);
    return m;
}();
std::uint64_t g_matrixVersion = 0;

bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error("Layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

PhysicsWorld* Physics::World() { return PhysicsWorld::For(Scene::Current()); }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* w = World();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

int Physics::RaycastEach(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         std::span<const PhysicsWorld::RayQuery> queries, std::span<RaycastHit> hits) {
    // Cleared before the world is looked up, so a query that misses, or a call without a world,
    // leaves a default hit and not one from an earlier call.
    for (RaycastHit& hit : hits) hit = RaycastHit{};
    PhysicsWorld* w = World();
    return w ? w->RaycastEach(origin, direction, maxDistance, queries, hits) : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                              bool hitTriggers) {
    PhysicsWorld* w = World();
    return w ? w->OverlapSphere(center, radius, layerMask, hitTriggers) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                               std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* w = World();
    return w ? w->OverlapCapsule(point0, point1, radius, layerMask, hitTriggers) : std::vector<Collider*>{};
}

bool Physics::CapsuleCast(const glm::vec3& point0, const glm::vec3& point1, float radius,
                          const glm::vec3& direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                          bool hitTriggers) {
    PhysicsWorld* w = World();
    return w && w->CapsuleCast(point0, point1, radius, direction, hit, maxDistance, layerMask, hitTriggers);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld* w = PhysicsWorld::For(a.GetScene());
    if (w) w->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    PhysicsWorld* w = PhysicsWorld::For(a.GetScene());
    return w && w->IsIgnored(a, b);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = World()) w->SyncTransforms();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    // For layers 3 and 5, bit1 is 8 and bit2 is 32: ignoring clears 32 in entry 3 and 8 in entry
    // 5. Equal layers change the same bit twice, which is harmless.
    std::uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    if (ignore) {
        g_layerMasks[std::size_t(layer1)] &= ~bit2;
        g_layerMasks[std::size_t(layer2)] &= ~bit1;
    } else {
        g_layerMasks[std::size_t(layer1)] |= bit2;
        g_layerMasks[std::size_t(layer2)] |= bit1;
    }
    // Advances even when the pair already had this setting, so a repeated call also counts as a
    // change.
    ++g_matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (g_layerMasks[std::size_t(layer1)] & (1u << layer2)) == 0;
}

std::uint32_t Physics::LayerCollisionMask(int layer) {
    // The range test comes first because the layer is used as an index. An invalid layer gets an
    // empty mask, with no log line.
    return (layer >= 0 && layer < 32) ? g_layerMasks[std::size_t(layer)] : 0u;
}

void Physics::ResetLayerCollisions() {
    g_layerMasks.fill(0xFFFFFFFFu);
    ++g_matrixVersion;
}

std::uint64_t Physics::LayerMatrixVersion() { return g_matrixVersion; }

}  // namespace engine
