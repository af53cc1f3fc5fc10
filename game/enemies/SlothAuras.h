#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"

class Aura;
namespace engine {
class Transform;
}

// The viscous auras of the sloth layer's two Lords: the one each player turn leaves on the board, and the ones their
// rules put in fixed places.
class SlothAuras {
public:
    // Aura radii, in tenths of a unit.
    static constexpr float FirstPhaseMinRadius = 2.0f;
    static constexpr float FirstPhaseMaxRadius = 3.5f;
    static constexpr float LaterPhaseMinRadius = 3.0f;
    static constexpr float LaterPhaseMaxRadius = 4.0f;
    static constexpr float DriftSpeed = 0.1f;  // units per second

    // The turn's aura on a free spot: radius drawn from the first phase's range or the later one's, drifting or not.
    // None (logged) without a board generator.
    static engine::Handle<Aura> TurnAura(bool firstPhase, bool drifting);
    // An aura of that radius at a place: in the world, or on `parent` at that local position so that it moves with it.
    static engine::Handle<Aura> AuraAt(float radius, const glm::vec3& position, engine::Transform* parent = nullptr);
};
