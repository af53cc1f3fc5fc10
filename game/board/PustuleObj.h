#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
struct Collision;
}

// A boil on the board that bursts when a piece strikes it; what the burst does is up to the template's listeners.
class PustuleObj : public engine::Component {
public:
    engine::Event<> Exploded;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
