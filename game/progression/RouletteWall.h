#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider;
}

// The gate in front of the roulette's wheel, which the flicked ball must pass: passing costs a try and the spin's
// gold, and launches the ball into the wheel. With no try left, or while Rurav has closed it, the ball is turned
// away. The wall hides its own object to let a paid ball through; the roulette's shooter shows it again each turn.
class RouletteWall : public engine::Component {
public:
    static constexpr int SpinCost = 3;            // gold
    static constexpr float LaunchSpeed = 4.5f;    // units/s, along firingDir
    static constexpr int TriesAtCreation = 2;
    static constexpr const char* RefusalDialogue = "Dialogue/Rurav/Refusal";

    bool RuravOpen = true;  // while false every ball is refused; a debuff closes it for a round
    int TriesLeft = TriesAtCreation;  // spins left this round; below 0 after spins made with unlimited spins
    engine::Handle<engine::GameObject> firingDir;  // set in the scene: its forward is the launch's direction

    // The round's tries, from the shared tuning values.
    void ResetTries();
    // Whether a ball that reached the wall now would spend a try rather than be refused: a try is left (or spins
    // are unlimited) and Rurav has not closed it. The gold is not looked at.
    bool TakesABall() const;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Refuse();
};
