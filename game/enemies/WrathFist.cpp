/*
 * Throws an enemy's pieces into the air with one blow of sound, shake and dust, and later undoes
 * the change to their angular damping. Pound walks the board's pieces for that enemy, and Seize
 * releases each one with a body through ThrownPiece before its new velocity is set.
 * GiveDampingBack relies on the value Pound captured in angDam, so it does nothing until a pound
 * has reached a body.
 */
#include "game/enemies/WrathFist.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "game/board/GameBoard.h"
#include "game/core/Piece.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/ThrownPiece.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/FXManager.h"

void WrathFist::Seize(Piece& piece, bool markWrath) {
    ThrownPiece::Release(piece);
    if (markWrath && piece.TurnData) piece.TurnData->LastContactMethod = PieceContactMethod::WRATH;
}

void WrathFist::Pound(Enemy& enemy, const std::function<glm::vec3(const glm::vec3&)>& throwFor, bool markWrath) {
    auto& random = engine::Random::Instance();
    const std::string sound = "WrathFist" + std::to_string(random.Range(1, Sounds + 1));
    if (FXManager* fx = FXManager::Instance.Get()) fx->PlaySFX(sound, Volume, std::nullopt, false, false, 1.0f);
    if (CameraShake* shake = CameraShake::Instance.Get()) shake->Shake(ShakeSeconds, ShakeAmplitude);
    GameBoard* board = GameBoard::Instance.Get();
    if (!board) return;
    FXManager::SpawnVFX(Effect, board->transform().Position(), 1.0f, false);
    for (Piece* piece : board->GetPieces(&enemy)) {
        engine::Rigidbody* body = piece ? piece->RB.Get() : nullptr;
        if (!body) continue;
        // Captured once, before the next line overwrites it; a second pound would otherwise store
        // 1.0, the thrown value, as the one to give back.
        if (angDam == NoDamping) angDam = body->AngularDamping();
        body->SetAngularDamping(ThrownDamping);
        Seize(*piece, markWrath);
        body->SetVelocity(body->Velocity() + throwFor(body->Position()));
        body->SetAngularVelocity(random.OnUnitSphere() * Spin);
    }
}

void WrathFist::GiveDampingBack(Enemy& enemy) const {
    if (angDam == NoDamping) return;
    GameBoard* board = GameBoard::Instance.Get();
    if (!board) return;
    for (Piece* piece : board->GetPieces(&enemy))
        if (engine::Rigidbody* body = piece ? piece->RB.Get() : nullptr) body->SetAngularDamping(angDam);
}
