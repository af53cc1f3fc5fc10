#include "game/board/BrimstoneFragmentObj.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/GameBoard.h"
#include "game/core/Piece.h"

void BrimstoneFragmentObj::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    if (!other || !other->GetComponent<Piece>()) return;
    const glm::vec3 here = transform().Position();
    if (GameBoard* board = GameBoard::Instance.Get()) {
        // A copy: a listener of a velocity change must not be able to shift the list under the loop.
        const auto pieces = board->PiecesOnBoard;
        for (const auto& handle : pieces) {
            Piece* piece = handle.Get();
            if (!piece) continue;
            const glm::vec3 offset = piece->transform().Position() - here;
            const float d = glm::length(offset);
            engine::Log::Info("Brimstone fragment: piece at distance " + std::to_string(d));
            // A piece sitting on the fragment has no direction to leave in; it stays still rather than taking the
            // endless speed strength / 0 would give it.
            const glm::vec3 velocity =
                d <= kNoDirectionDistance ? glm::vec3(0.0f) : offset / d * (strength / d);
            if (auto* body = piece->RB.Get()) body->SetVelocity(velocity);
        }
    }
    if (auto* scene = gameObject()->GetScene()) scene->Destroy(gameObject());
}
