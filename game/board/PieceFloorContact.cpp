#include "game/board/PieceFloorContact.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/GameBoard.h"

void PieceFloorContact::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    solid_ = GetComponent<engine::Collider>();
}

// Before the step: a disc thawed in this frame stands on the floor again before gravity reaches it.
void PieceFloorContact::FixedUpdate() {
    engine::Rigidbody* body = body_.Get();
    GameBoard* board = GameBoard::Instance.Get();
    const bool heightFrozen =
        body && engine::HasFlag(body->Constraints(), engine::RigidbodyConstraints::FREEZE_POSITION_Y);
    engine::Collider* floor = heightFrozen && board ? board->Floor.Get() : nullptr;
    if (floor != ignoredFloor_.Get()) Ignore(floor);
}

// The ignored pair is dropped with the disc, so the physics keeps no pair for a collider that is gone.
void PieceFloorContact::OnDestroy() { Ignore(nullptr); }

void PieceFloorContact::Ignore(engine::Collider* floor) {
    engine::Collider* solid = solid_.Get();
    if (engine::Collider* old = ignoredFloor_.Get(); old && solid) engine::Physics::IgnoreCollision(*solid, *old, false);
    if (floor && solid) engine::Physics::IgnoreCollision(*solid, *floor, true);
    ignoredFloor_ = floor;
}

std::unique_ptr<engine::Component> PieceFloorContact::Clone() const { return std::make_unique<PieceFloorContact>(); }
