/*
 * Answers a collision with a living piece by raising Exploded and destroying its own object;
 * anything else leaves it whole.
 */
#include "game/board/PustuleObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "game/core/Piece.h"

void PustuleObj::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    Piece* piece = other ? other->GetComponent<Piece>() : nullptr;
    if (!piece || !piece->IsAlive()) return;
    // Raised before the destruction is requested, while the object is still there for listeners.
    Exploded.Raise();
    if (auto* scene = gameObject()->GetScene()) scene->Destroy(gameObject());
}
