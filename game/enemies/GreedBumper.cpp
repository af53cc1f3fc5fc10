/*
 * Walks up from the object that was hit to the nearest Piece and counts it if it is the Opus;
 * another piece ends the walk uncounted.
 */
#include "game/enemies/GreedBumper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"

void GreedBumper::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    // The collider may sit on a child of the piece's object.
    for (engine::Transform* t = other ? &other->transform() : nullptr; t; t = t->Parent()) {
        const Piece* piece = t->gameObject().GetComponent<Piece>();
        if (!piece) continue;
        if (piece->Parameters && piece->Parameters->Opus) {
            // Counted before the event is raised, so a listener reading Hits finds this hit
            // included.
            Hits += 1;
            BumperHit.Raise(*this);
        }
        return;
    }
}
