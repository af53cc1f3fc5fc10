#pragma once
#include "engine/animation/StateMachineBehaviour.h"

// On the table's turn-over state: swaps the boards when the table is upside down, so the new board comes up as the
// table rights itself.
class BoardFlip : public engine::StateMachineBehaviour {
public:
    float time = 0.5f;  // normalised state time of the swap
    bool flipped = false;
    bool impacted = false;  // the table has landed again; nothing reads it

    static constexpr float ImpactTime = 0.7f;  // normalised state time of the landing

    void Configure(const engine::ContentReader& values) override;
    void OnStateEnter(engine::Animator&, float) override;
    void OnStateUpdate(engine::Animator&, float normalizedTime) override;
};
