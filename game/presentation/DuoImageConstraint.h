#pragma once
#include "engine/core/Component.h"

// Keeps a pact icon's duo tag images upright with the icon: its up is its grandparent's.
class DuoImageConstraint : public engine::Component {
public:
    void Update() override;
};
