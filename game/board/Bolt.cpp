/*
 * Carries a projectile from launch to removal. Init sets it moving and starts the safety timer,
 * FixedUpdate keeps the velocity it is flying at, and a contact turns that kept velocity into a
 * push on the piece struck. Listeners of BoltHit then decide through DestroyOnHit whether the
 * flight ends. Both the hit and the timer take the bolt off the generator's BoardBolts before they
 * destroy its object.
 */
#include "game/board/Bolt.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceTurnData.h"
#include "game/presentation/FXManager.h"

void Bolt::Init(const glm::vec3& direction, float speed, float boltStrength,
                engine::SharedList<BoltSource> sources) {
    Sources = std::move(sources);
    if (auto* rb = RB.Get()) rb->SetVelocity(direction * speed);
    // Kept here too, so a contact that comes before the first FixedUpdate still has a heading.
    flightVelocity = direction * speed;
    strength = boltStrength;
    StartRoutine(SafetyRoutine());
}

engine::Routine Bolt::SafetyRoutine() {
    co_await engine::WaitForSeconds(SafetyTime);
    LeaveGenerator();
    Destroy();
}

void Bolt::LeaveGenerator() {
    if (auto* board = GameBoard::Instance.Get()) {
        if (auto* generator = board->Generator.Get())
            std::erase_if(generator->BoardBolts, [&](const engine::Handle<Bolt>& b) { return b.Address() == this; });
    }
}

void Bolt::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsAlive()) return;
    engine::GameObject* other = collision.gameObject.Get();
    if (!other) return;
    BoltHitArgs args;
    args.Bolt = this;
    Piece* piece = other->GetComponentInParent<Piece>();
    if (piece && piece->IsAlive()) {
        args.HitPiece = piece;
        args.HitWall = false;
        const glm::vec3 v = flightVelocity;
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // Scaled to length one, so strength alone sets the piece's speed: a flight of (3, 0, 4)
        // has speed 5 and heading (0.6, 0, 0.8), and strength 2 sends the piece off at (1.2, 0,
        // 1.6).
        const glm::vec3 along = speed <= kNoDirectionSpeed ? glm::vec3(0.0f) : v / speed;
        // The piece's own speed is replaced, not added to.
        if (auto* body = piece->RB.Get()) body->SetVelocity(along * strength);
    } else if (other->CompareTag("Wall")) {
        args.HitWall = true;
    } else {
        return;
    }
    if (args.HitPiece)
        FXManager::QueueSFX("PieceHit" + std::to_string(engine::Random::Instance().Range(1, 4)), 1.0f, false, false,
                            1.0f);
    EventManager::BoltHit.Raise(args);
    // Read from the handle again, because a listener of BoltHit may have destroyed the piece.
    if (Piece* hit = args.HitPiece.Get(); hit && hit->TurnData) hit->TurnData->LastContactMethod = PieceContactMethod::BOLT;
    if (args.DestroyOnHit) {
        LeaveGenerator();
        Destroy();
    }
}

void Bolt::Destroy() {
    StopAllRoutines();
    engine::GameObject* go = gameObject();
    if (go && go->IsAlive()) {
        if (auto* scene = go->GetScene()) scene->Destroy(go);
    }
}

void Bolt::FixedUpdate() {
    if (auto* rb = RB.Get()) flightVelocity = rb->Velocity();
}

void Bolt::Update() {
    auto* rb = RB.Get();
    auto* head = boltHead.Get();
    if (!rb || !head) return;
    const glm::vec3 back = -rb->Velocity();
    // The limit is on the squared length, so it matches a speed of 0.00001; below it the head
    // keeps its last rotation.
    if (back.x * back.x + back.y * back.y + back.z * back.z > 1e-10f)
        head->transform().SetRotation(engine::LookRotation(back));
}
