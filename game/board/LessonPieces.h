#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

// Put on a lesson object that brings pieces of the current enemy along (the tennis net's balls): when it starts,
// one piece is summoned at each of its spots, none ordained.
class LessonPieces : public engine::Component {
public:
    std::vector<glm::vec3> spots;  // in the object's own space, units

    void Start() override;
};
