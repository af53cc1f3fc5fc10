/*
 * Passes two end points to a line renderer held by handle; Init can be called again to move the
 * line.
 */
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"

// A straight line between two points.
class Arrow : public engine::Component {
public:
    engine::Handle<engine::LineRenderer> r;

    void Init(const glm::vec3& startPos, const glm::vec3& endPos);
};
