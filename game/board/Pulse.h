#pragma once
#include <string>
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
    static constexpr float HopDelay = 0.1f;      // seconds between a piece being reached and it passing the pulse on
    static constexpr float OpusAlbedo = 3.0f;    // Albedo for reaching the Opus, times the point multiplier
    static constexpr float PieceSouls = 10.0f;   // Souls for reaching any other piece, times the point multiplier

    int ArcsLeft = 0;  // steps started and not yet finished
    std::vector<engine::Handle<Piece>> pulsedPieces;
    std::string arcTemplate = "Prefabs/Arc";  // carries an Arc (template)

    // radius in units.
    void Init(const glm::vec3& pos, float radius, float pointMultiplier);
    bool Complete() const { return ArcsLeft == 0; }

private:
    engine::Routine BeginPulse(glm::vec3 pos, float radius, float pointMultiplier, float delay);
    bool Reached(const Piece* piece) const;
    void DrawArc(const glm::vec3& from, const glm::vec3& to);
};
