#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class Piece;

// A piece thrown off the board's plane. On the board a disc keeps to the plane, upright; while this is on it, its
// body flies and turns freely under gravity. Once it comes back down to the height it left from (or comes to rest
// above it, on a wall), it keeps to the plane again, upright, with the speed along the board it had; then this goes.
class ThrownPiece : public engine::Component {
public:
    static constexpr float LandingTolerance = 0.002f;  // units above the starting height that count as down
    static constexpr int RestingSteps = 25;            // physics steps at rest above the board that count as landed

    float restHeight = 0.0f;  // the height it left the plane from, units
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::RigidbodyConstraints restConstraints = engine::RigidbodyConstraints::NONE;

    // Frees the piece's body from the plane, or keeps the flight it is already on; none for a piece without a body
    // or one already on its way out.
    static ThrownPiece* Release(Piece& piece);

    bool Landed() const { return landed; }
    void FixedUpdate() override;

private:
    void Land(engine::Rigidbody& body, Piece& piece, float height);

    int restingSteps = 0;
    bool landed = false;
};
