#include "game/progression/DestroyInteractable.h"

#include "engine/physics/Collision.h"
#include "game/progression/ShopPiece.h"

void DestroyInteractable::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    ShopPiece* piece = other ? other->GetComponent<ShopPiece>() : nullptr;
    if (!piece) return;
    // The piece goes at once, and may go before its own contact is told: the hit is marked here as well.
    Interact();
    piece->Destroy();
}
