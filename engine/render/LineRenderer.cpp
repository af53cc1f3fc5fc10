/*
 * Sets up a line's default material and hands out its points in world space, whichever space they
 * are stored in.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

LineRenderer::LineRenderer() {
    material = std::make_shared<Material>(Shading::UNLIT);
    material->transparent = true;
}

// An index outside the list is ignored; the list grows only through SetPositions or
// SetPositionCount.
void LineRenderer::SetPosition(int index, glm::vec3 p) {
    if (index >= 0 && index < int(positions.size())) positions[std::size_t(index)] = p;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    for (const glm::vec3& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace engine
