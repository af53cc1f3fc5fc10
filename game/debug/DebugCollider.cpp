/*
 * Probes the object's position every frame with a sphere and, if that finds nothing, a very short
 * ray, then logs "true" when something was hit and "false" when the spot is free.
 */
#include "game/debug/DebugCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/board/GameBoard.h"
#include "game/core/GameResources.h"

void DebugCollider::Update() {
    GameBoard* board = GameBoard::Instance.Get();
    GameResources* resources = GameResources::Instance.Get();
    if (!board || !resources) return;
    const glm::vec3 at = transform().Position();
    const unsigned mask = resources->SpawnCheckLayerMask;
    // Twice the piece radius is the distance between the centres of two touching pieces.
    bool blocked = !engine::Physics::OverlapSphere(at, 2.0f * board->PieceRadius, mask).empty();
    if (!blocked) {
        engine::RaycastHit hit;
        blocked = engine::Physics::Raycast(at, GameResources::GetRandomBoardDirection(), hit, RayLength, mask);
    }
    engine::Log::Info(blocked ? "true" : "false");
}
