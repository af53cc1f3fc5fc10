#pragma once
#include "engine/core/Component.h"

// Development only: puts the generator's work on the board so it can be watched in the window. The board template
// adds it only while Enabled is set (the program's --dev-keys).
//
// F9 pressed and let go alone: a burst, a summon of three pieces and an aura. While F9 is held: 1 to 9 and 0 each
// an aura of one kind (void, portal, viscous, censorship, pride, redirection, glutton, glutton reposition, siren,
// zap), A one of every kind, B a volley of bolts, P a pulse from the first
// piece on the board (its centre when the board is empty); F a brimstone fragment, U a pustule, S a salt pillar at
// free spots, G the pentagram at the centre with two sections lit, T a trail behind the Opus (or the first piece).
class GeneratorDebugKey : public engine::Component {
public:
    static inline bool Enabled = false;

    static constexpr int VolleySize = 5;          // bolts
    static constexpr float BoltSpeed = 7.5f;      // units per second, as the pacts fire them
    static constexpr float BoltStrength = 7.5f;   // units per second given to a piece hit
    static constexpr float PulseRadius = 0.35f;   // units
    static constexpr float KindAuraRadius = 2.5f; // tenths of a unit
    static constexpr float ObstacleRoom = 1.0f;   // tenths of a unit kept free round an obstacle
    static constexpr float TrailRadius = 0.05f;   // units, the trail's width: a disc's radius

    void Update() override;

private:
    bool heldWithAnother = false;  // a second key was used while F9 was down
};
