#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class Piece;

// A chain of lightning: from its starting point it reaches every piece within its radius, and each reached piece
// passes it on a moment later, until no new piece is in reach. Each piece is reached at most once.
class Pulse : public engine::Component {
public:
    static constexpr float HopDelay = 0.1f;  // seconds between a piece being reached and it passing the pulse on

    int ArcsLeft = 0;  // steps started and not yet finished
    std::vector<engine::Handle<Piece>> pulsedPieces;

    // radius in units.
    void Init(const glm::vec3& pos, float radius, float pointMultiplier);
    bool Complete() const { return ArcsLeft == 0; }

private:
    engine::Routine BeginPulse(glm::vec3 pos, float radius, float pointMultiplier, float delay);
    bool Reached(const Piece* piece) const;
};
