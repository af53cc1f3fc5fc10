/*
 * Destroys enemy pieces that enter this aura, using the void elimination method and effect. Init
 * subscribes to the entry event and queues the spawn sound; Destroy and OnDestroy both
 * unsubscribe.
 */
#include "game/board/VoidAura.h"

#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"
#include "game/presentation/FXManager.h"

void VoidAura::Init(Piece* piece, float radius) {
    Aura::Init(piece, radius);
    EventManager::AuraEntered.Subscribe(this, &VoidAura::OnAuraEntered);
    FXManager::QueueSFX("VoidAuraSpawn", 1.0f, false, false, 1.0f);
}

void VoidAura::Unsubscribe() { EventManager::AuraEntered.Unsubscribe(this, &VoidAura::OnAuraEntered); }

void VoidAura::Destroy() {
    Unsubscribe();
    Aura::Destroy();
}

void VoidAura::OnDestroy() {
    Unsubscribe();
    Aura::OnDestroy();
}

void VoidAura::OnAuraEntered(AuraArgs& args) {
    if (args.Aura.Get() != this) return;
    Piece* piece = args.EventPiece.Get();
    // Pieces whose parameters say they do not die off the board survive the void too.
    if (!IsEnemyPiece(piece) || !piece->Parameters->DiesOffBoard) return;
    piece->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::VOID);
}
