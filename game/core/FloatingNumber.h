#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

// The number a counter's change shows where it happened; PointManager finds it on the template it makes and the
// presentation's PointNumber is the one that floats and fades.
class FloatingNumber : public engine::Component {
public:
    // fontSize in the label's units.
    virtual void Init(float number, float fontSize, const glm::vec4& color) = 0;
};
