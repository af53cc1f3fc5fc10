/*
 * Destroys its own object when a piece collides with it. Whether the piece is still alive is not
 * asked.
 */
#include "game/board/SaltPillarObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "game/core/Piece.h"

void SaltPillarObj::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    if (!other || !other->GetComponent<Piece>()) return;
    if (auto* scene = gameObject()->GetScene()) scene->Destroy(gameObject());
}
