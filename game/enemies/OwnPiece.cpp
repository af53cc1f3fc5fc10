/*
 * Makes a boss's piece in two steps that must keep their order. Make instantiates the template,
 * gives the piece its owner and parameters and returns it; PutDown then places that piece and
 * hands it over to the physics. Between the two the caller holds a piece that has no resting place
 * yet.
 */
#include "game/enemies/OwnPiece.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/enemies/Enemy.h"

namespace {

// Where a piece's centre rests on the board's plane: half its collider's height up, at its scale.
float RestHeight(const Piece& piece) {
    // With its centre at zero, a cylinder 0.4 high at scale 0.5 gives 0.1. Any other collider
    // gives zero, which puts the piece's origin on the spot itself.
    if (auto* cylinder = dynamic_cast<const engine::CylinderCollider*>(piece.Collider.Get()))
        return 0.5f * cylinder->Height() * piece.transform().LossyScale().y - cylinder->Center().y;
    return 0.0f;
}

}  // namespace

Piece* OwnPiece::Make(Enemy& owner, const std::string& templatePath, const std::string& objectName) {
    engine::GameObject* go = engine::Templates::Instantiate(templatePath);
    Piece* piece = go ? go->GetComponent<Piece>() : nullptr;
    if (!piece) {
        engine::Log::Error("The piece template " + templatePath + " gives no piece.");
        // An instance without a Piece is of no use to the caller, so it is removed rather than
        // left in the scene.
        if (go) go->GetScene()->Destroy(go);
        return nullptr;
    }
    go->name = objectName;
    auto parameters = std::make_unique<PieceParameters>(piece);
    parameters->Owner = &owner;
    parameters->DiesOffBoard = false;
    piece->Init(std::move(parameters));
    return piece;
}

void OwnPiece::PutDown(Piece& piece, const glm::vec3& spot) {
    const glm::vec3 rest = spot + glm::vec3(0.0f, RestHeight(piece), 0.0f);
    piece.transform().SetPosition(rest);
    if (engine::Rigidbody* body = piece.RB.Get()) {
        // Transform, body position and move target all get the same place before the body is set
        // free, so it starts from rest height.
        body->SetPosition(rest);
        body->MovePosition(rest);
        body->SetIsKinematic(false);
    }
    if (engine::Collider* collider = piece.Collider.Get()) collider->SetEnabled(true);
    engine::Physics::SyncTransforms();
}
