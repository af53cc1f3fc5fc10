#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

// One point of the pentagram: a trigger that notices the Opus entering and leaving it.
class PentagramSection : public engine::Component {
public:
    bool PieceInside = false;  // the Opus is inside this section's trigger

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
