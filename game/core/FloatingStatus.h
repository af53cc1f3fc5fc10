#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

// A short status line shown where something happened on the board; PointManager finds it on the template it makes
// and the presentation's StatusText is the one that floats and fades.
class FloatingStatus : public engine::Component {
public:
    virtual void Init(const std::string& text, const glm::vec4& color) = 0;
};
