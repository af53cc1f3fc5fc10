#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

// A strip through points, facing the camera, with a width that runs from start to end.
class LineRenderer : public Renderer {
public:
    LineRenderer();
    // World points, or points in the object's space when useWorldSpace is false.
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    void SetPosition(int index, glm::vec3 p);
    int PositionCount() const { return int(positions.size()); }
    void SetPositionCount(int count) { positions.resize(std::size_t(count < 0 ? 0 : count)); }
    std::vector<glm::vec3> WorldPositions() const;

    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;  // metres
    float endWidth = 0.1f;    // metres
    float widthMultiplier = 1.0f;  // scales both widths

    // The width at t along the line (0 at the start, 1 at the end), metres.
    float WidthAt(float t) const { return (startWidth + (endWidth - startWidth) * t) * widthMultiplier; }
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
};

}  // namespace engine
