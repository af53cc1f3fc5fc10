#pragma once
#include <deque>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: where it was over the last `time` seconds.
class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    void LateUpdate() override;
    void Clear() { points_.clear(); }

    float time = 0.5f;              // seconds a point stays
    float minVertexDistance = 0.02f;  // metres moved before a new point is laid
    float startWidth = 0.1f;        // metres, at the object
    float endWidth = 0.0f;          // metres, at the oldest point
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;

    struct Point {
        glm::vec3 position;
        double born;  // seconds, scaled time
    };
    const std::deque<Point>& Points() const { return points_; }

private:
    std::deque<Point> points_;
};

}  // namespace engine
