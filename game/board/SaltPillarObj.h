#pragma once
#include "engine/core/Component.h"

namespace engine {
struct Collision;
}

// A pillar of salt that stands in a piece's way once: the first piece to strike it breaks it.
class SaltPillarObj : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
