#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/board/PrideAura.h"

class Piece;

// The pride auras a Pride enemy puts on the board for one player turn: placed at the turn's start on free spots
// that keep the resting Opus out of their trigger, and taken away at the turn's end. The auras belong to the board's
// generator; this only refers to them.
class PrideAuraField {
public:
    static constexpr float MinRadius = 1.5f;  // aura radius (tenths of a unit), drawn uniformly up to MaxRadius
    static constexpr float MaxRadius = 3.0f;
    static constexpr float DriftSpeed = 0.3f;  // units per second
    // New spots drawn for one aura before it is given up: a board too full of the Opus's surroundings must not hold
    // the turn's start for ever.
    static constexpr int MaxRedraws = 100;

    // How the placed auras behave: drift on or off at a speed, and wearing out in thirds instead of halves.
    struct Drift {
        bool moving = false;
        bool threeBounces = false;
        float speed = 0.0f;  // units per second
    };

    std::vector<engine::Handle<PrideAura>> auras;  // those of the current player turn, in placement order

    // Places count auras; opus is the Opus of the last shot, none before the first. An aura that finds no spot off
    // the Opus within MaxRedraws is not placed.
    void Place(int count, const Piece* opus, Drift drift);
    // Destroys every aura of the list that is still there (used-up ones are skipped) and empties it.
    void Remove();

    // Whether a spot puts the Opus's centre inside the trigger sphere of an aura of that radius there.
    static bool OnOpus(const glm::vec3& spot, float auraRadius, const Piece* opus);
};
