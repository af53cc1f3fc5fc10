#include "game/board/PentagramSection.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Piece.h"

namespace {

// The Opus a collider belongs to, through its object or the nearest ancestor with a piece; none for anything else.
bool IsOpus(engine::Collider& collider) {
    Piece* piece = collider.gameObject()->GetComponentInParent<Piece>();
    return piece && piece->IsAlive() && piece->Parameters && piece->Parameters->Opus;
}

}  // namespace

void PentagramSection::OnTriggerEnter(engine::Collider& other) {
    if (IsOpus(other)) PieceInside = true;
}

void PentagramSection::OnTriggerExit(engine::Collider& other) {
    if (IsOpus(other)) PieceInside = false;
}
