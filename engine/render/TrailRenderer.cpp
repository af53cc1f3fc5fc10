/*
 * Keeps a queue of recent positions, oldest first, adding at the back and expiring from the front.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    material = std::make_shared<Material>(Shading::UNLIT);
    material->transparent = true;
}

void TrailRenderer::LateUpdate() {
    double now = Time::TimeSinceStart();
    while (!points_.empty() && now - points_.front().born > double(time)) points_.pop_front();
    // Tested after expiry, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    glm::vec3 p = transform().Position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back(Point{p, now});
}

}  // namespace engine
