#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The physics of the current scene, and the layer collision matrix that every world shares.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = PhysicsWorld::kAllLayers;
    static constexpr float kUnlimited = PhysicsWorld::kUnlimited;

    // The current scene's world (made on first use); none when there is no scene.
    static PhysicsWorld* World();

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kUnlimited, std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    static int RaycastEach(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::span<const PhysicsWorld::RayQuery> queries, std::span<RaycastHit> hits);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    static std::vector<Collider*> OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                                 std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    static bool CapsuleCast(const glm::vec3& point0, const glm::vec3& point1, float radius,
                            const glm::vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
                            std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);

    // Contacts between these two colliders stop (a touching pair ends at the next step) until undone.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    static void SyncTransforms();

    // The layer collision matrix: symmetric, every pair colliding by default. Layers outside 0..31 are logged.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Bit 1 << other is set for every layer that collides with this one.
    static std::uint32_t LayerCollisionMask(int layer);
    static void ResetLayerCollisions();
    // Changes with every edit of the matrix, so that worlds can drop pairs it no longer allows.
    static std::uint64_t LayerMatrixVersion();
};

}  // namespace engine
