/*
 * Tells the physics, once at start, to ignore contacts between this object's colliders and those
 * of the player's Opus pieces then on the board. Pieces or colliders that arrive later are not
 * covered, so the board must be filled first.
 */
#include "game/board/DontCollideWithOpus.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/board/GameBoard.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"

void DontCollideWithOpus::Start() {
    GameBoard* board = GameBoard::Instance.Get();
    if (!board) return;
    std::vector<engine::Collider*> own = gameObject()->GetComponentsInChildren<engine::Collider>(true);
    for (Piece* piece : board->GetPieces(Player::Instance.Get())) {
        if (!piece->Parameters || !piece->Parameters->Opus) continue;
        for (engine::Collider* theirs : piece->gameObject()->GetComponentsInChildren<engine::Collider>(true))
            for (engine::Collider* mine : own) engine::Physics::IgnoreCollision(*theirs, *mine, true);
    }
}
