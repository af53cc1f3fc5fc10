/*
 * Listens to the shared entry event from Init until the aura ends, and sends an Opus that enters
 * this aura to one fixed world point, wherever the aura lies.
 */
#include "game/board/GluttonRepositionAura.h"

#include "engine/physics/Rigidbody.h"
#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"
#include "game/presentation/FXManager.h"

void GluttonRepositionAura::Init(Piece* piece, float radius) {
    Aura::Init(piece, radius);
    EventManager::AuraEntered.Subscribe(this, &GluttonRepositionAura::OnAuraEntered);
    FXManager::QueueSFX("GluttonAuraSpawn", 1.0f, false, false, 1.0f);
}

void GluttonRepositionAura::Unsubscribe() {
    EventManager::AuraEntered.Unsubscribe(this, &GluttonRepositionAura::OnAuraEntered);
}

void GluttonRepositionAura::Destroy() {
    Unsubscribe();
    Aura::Destroy();
}

void GluttonRepositionAura::OnDestroy() {
    Unsubscribe();
    Aura::OnDestroy();
}

void GluttonRepositionAura::OnAuraEntered(AuraArgs& args) {
    if (args.Aura.Get() != this) return;
    Piece* piece = args.EventPiece.Get();
    // Any Opus, whoever owns it.
    if (!IsOpusPiece(piece)) return;
    // A piece without a body stays where it is.
    engine::Rigidbody* body = piece->RB.Get();
    if (!body) return;
    // The speed is cleared before the move, or the Opus would carry its shot on from the new
    // place.
    body->SetVelocity(glm::vec3(0.0f));
    body->MovePosition(RepositionPoint);
}
