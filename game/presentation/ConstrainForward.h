#pragma once
#include "engine/core/Component.h"

// Keeps its object facing world forward, whatever its parents do.
class ConstrainForward : public engine::Component {
public:
    void Update() override;
};
