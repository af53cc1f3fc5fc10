/*
 * Lets a piece's body leave the board's plane and puts it back. Release records the height,
 * rotation and constraints at take-off and lifts the constraints; FixedUpdate then watches the
 * flight each physics step until Land restores the recorded rotation and constraints and the
 * component destroys itself.
 */
#include "game/enemies/ThrownPiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/Piece.h"

ThrownPiece* ThrownPiece::Release(Piece& piece) {
    engine::Rigidbody* body = piece.RB.Get();
    if (!body || piece.Eliminated() || body->IsKinematic()) return nullptr;
    // A second release in mid-air keeps the first record; a new one would take the flying height
    // and the lifted constraints as the rest state.
    if (auto* flying = piece.GetComponent<ThrownPiece>(); flying && !flying->landed) return flying;
    auto* thrown = piece.gameObject()->AddComponent<ThrownPiece>();
    thrown->restHeight = body->Position().y;
    thrown->restRotation = body->Rotation();
    thrown->restConstraints = body->Constraints();
    body->SetConstraints(engine::RigidbodyConstraints::NONE);
    body->WakeUp();
    return thrown;
}

void ThrownPiece::FixedUpdate() {
    if (landed) return;
    Piece* piece = GetComponent<Piece>();
    engine::Rigidbody* body = piece ? piece->RB.Get() : nullptr;
    // Knocked off the board in the air: the piece's own way out takes the body from here.
    if (!body || piece->Eliminated() || body->IsKinematic()) {
        landed = true;
        GetScene()->Destroy(this);
        return;
    }
    const glm::vec3 at = body->Position();
    const glm::vec3 v = body->Velocity();
    // Landed at the next step: caught here rather than left to a fast fall that could pass through the board.
    if (v.y <= 0.0f && at.y + v.y * engine::Time::FixedDeltaTime() <= restHeight + LandingTolerance) {
        Land(*body, *piece, restHeight);
        return;
    }
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    // One step above the speed limit resets the count, so a brief slow moment at the top of the
    // arc does not count as landing.
    restingSteps = squared <= Piece::MovingSpeedSquared ? restingSteps + 1 : 0;
    if (restingSteps >= RestingSteps) Land(*body, *piece, at.y);
}

void ThrownPiece::Land(engine::Rigidbody& body, Piece& piece, float height) {
    glm::vec3 at = body.Position();
    glm::vec3 v = body.Velocity();
    at.y = height;
    v.y = 0.0f;
    body.SetPosition(at);
    body.SetRotation(restRotation);
    body.SetAngularVelocity(glm::vec3(0.0f));
    body.SetVelocity(v);
    body.SetConstraints(restConstraints);
    piece.transform().SetPosition(at);
    piece.transform().SetRotation(restRotation);
    landed = true;
    GetScene()->Destroy(this);
}
