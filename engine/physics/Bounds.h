#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space, m.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return 0.5f * (min + max); }
    glm::vec3 Size() const { return max - min; }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    // The point of the box nearest p: p itself when it lies inside.
    glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, min, max); }
    float SqrDistance(const glm::vec3& p) const {
        const glm::vec3 d = p - ClosestPoint(p);
        return glm::dot(d, d);
    }
};

}  // namespace engine
