#pragma once
#include "engine/core/Component.h"

namespace engine {
struct Collision;
}

// A lump of brimstone on the board: struck by a piece, it blasts every piece on the board away from itself, the near
// ones fast and the far ones slowly, and is gone.
class BrimstoneFragmentObj : public engine::Component {
public:
    static constexpr float kNoDirectionDistance = 0.00001f;  // units: nearer than this a piece has no way to go

    float strength = 0.9f;  // units²/s: a piece d units away leaves at strength / d units per second

    void OnCollisionEnter(const engine::Collision& collision) override;
};
