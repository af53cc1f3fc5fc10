#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// Holds an arrow at a mark, pointing up with the mark's forward as its own up.
class ChargeUp : public engine::Component {
public:
    engine::Handle<engine::GameObject> arrow;     // authored
    engine::Handle<engine::GameObject> arrowPos;  // authored

    void Update() override;
};
