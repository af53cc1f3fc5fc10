/*
 * Carries one piece from aiming to rest. Init leaves it kinematic and without collision until the
 * shooter releases it; from then on FixedUpdate wears its speed down and Update turns that speed
 * into the state its board reads. Contact with a target marks the hit and removes the piece. The
 * firing plane is the aiming indicator, and the shooter takes the direction of the shot from its
 * forward axis.
 */
#include "game/progression/MiniPiece.h"

#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Random.h"
#include "game/core/EffectPlayer.h"
#include "game/progression/MapBoard.h"
#include "game/progression/MapInteractable.h"

void MiniPiece::Awake() {
    // Init holds the piece still through these two handles, so the piece must have woken before
    // Init is called.
    RB = GetComponent<engine::Rigidbody>();
    Collider = gameObject()->GetComponentInChildren<engine::Collider>(true);
    gameObject()->name = "Piece" + std::to_string(engine::Random::Instance().Range(111, 999));
}

void MiniPiece::Init(std::unique_ptr<PieceParameters> parameters) {
    Parameters = std::move(parameters);
    if (engine::Rigidbody* body = RB.Get()) body->SetIsKinematic(true);
    if (engine::Collider* collider = Collider.Get()) collider->SetEnabled(false);
    if (MiniBoard* board = OwnBoard()) board->AddPiece(this);
}

void MiniPiece::Update() {
    if (!Parameters) return;
    bool moving = false;
    if (engine::Rigidbody* body = RB.Get()) {
        const glm::vec3 v = body->Velocity();
        // The limit of 0.01 is a speed of 0.1 units/s: at 0.05 the square is 0.0025 and the piece
        // counts as still.
        moving = glm::dot(v, v) > MovingSpeedSquared;
    }
    // One that fell off the board would fall for ever and hold the turn open.
    if (transform().Position().y < FallenHeight) moving = false;
    Parameters->PieceState = moving ? PieceState::MOVING : PieceState::STATIONARY;
}

void MiniPiece::FixedUpdate() {
    engine::Rigidbody* body = RB.Get();
    if (!body || body->IsKinematic() || !Parameters) return;
    // Slows along its path by its resistance and stops at nothing, never turning back.
    const glm::vec3 v = body->Velocity();
    const float speed = glm::length(v);
    const float step = Parameters->Resistance * engine::Time::FixedDeltaTime();
    // With resistance 5 and a step of 0.02 s, 0.1 is taken off each time: speed 2 becomes 1.9, and
    // 0.1 or less becomes 0. The same test keeps a resting piece from being divided by its zero
    // speed.
    body->SetVelocity(speed <= step ? glm::vec3(0.0f) : v / speed * (speed - step));
}

void MiniPiece::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    MapInteractable* target = other ? other->GetComponent<MapInteractable>() : nullptr;
    if (!target) return;
    // The target is marked before the piece goes, because the map loop reads the mark after the
    // turn has ended.
    target->Interact();
    Destroy();
}

void MiniPiece::OnDisable() { EffectPlayer::SpawnVFX("SpawnIn", transform().Position(), SpawnInScale, true); }

void MiniPiece::SetFiringPlane(float length, const glm::vec3& direction) {
    // Both boards aim on the map board's plane.
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (MapBoard* map = MapBoard::Instance.Get()) up = map->transform().Up();
    glm::vec3 projected = direction;
    const float upSquared = glm::dot(up, up);
    // Takes out the part of the direction that lies along up: (1, 2, 0) with up (0, 1, 0) leaves
    // (1, 0, 0). Dividing by the squared length allows an up that isn't of unit length.
    if (upSquared >= std::numeric_limits<float>::min()) projected -= up * (glm::dot(direction, up) / upSquared);
    engine::GameObject* plane = firingPlaneObj.Get();
    if (!plane) return;
    plane->transform().SetLocalScale(glm::vec3(0.4f, 0.1f, length));
    // The length has been set by now, so a zero direction changes the length alone. MiniPlayer's
    // Release relies on this to keep the aim.
    if (glm::dot(projected, projected) < 1e-10f) return;
    plane->transform().SetRotation(engine::LookRotation(projected, up));
}

void MiniPiece::SetFired() {
    if (trailEffect) trailEffect->SetActive(true);
    if (firingPlaneObj) firingPlaneObj->SetActive(false);
    if (EffectPlayer* fx = EffectPlayer::Current.Get())
        fx->ExecuteSFX("PieceFire" + std::to_string(engine::Random::Instance().Range(1, 5)), 0.75f);
    if (pieceMesh && mainMaterial) pieceMesh->material = mainMaterial;
}

void MiniPiece::Destroy() {
    // Unlisted first, so the board's next Update no longer counts this piece.
    if (MiniBoard* board = OwnBoard()) board->RemovePiece(this);
    if (!IsAlive() || !gameObject()->IsAlive()) return;
    if (engine::Scene* scene = GetScene()) scene->Destroy(gameObject());
}
