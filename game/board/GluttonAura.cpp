/*
 * Between Init and its end, this aura listens to the shared aura events, picks out entries into
 * itself and destroys the enemy pieces named in them.
 */
#include "game/board/GluttonAura.h"

#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"
#include "game/presentation/FXManager.h"

void GluttonAura::Init(Piece* piece, float radius) {
    Aura::Init(piece, radius);
    EventManager::AuraEntered.Subscribe(this, &GluttonAura::OnAuraEntered);
    EventManager::AuraExited.Subscribe(this, &GluttonAura::OnAuraExited);
    FXManager::QueueSFX("GluttonAuraSpawn", 1.0f, false, false, 1.0f);
}

void GluttonAura::Unsubscribe() {
    EventManager::AuraEntered.Unsubscribe(this, &GluttonAura::OnAuraEntered);
    EventManager::AuraExited.Unsubscribe(this, &GluttonAura::OnAuraExited);
}

void GluttonAura::Destroy() {
    Unsubscribe();
    Aura::Destroy();
}

// Either Destroy or OnDestroy may end the aura, so both drop the subscriptions.
void GluttonAura::OnDestroy() {
    Unsubscribe();
    Aura::OnDestroy();
}

void GluttonAura::OnAuraEntered(AuraArgs& args) {
    // The event also reports entries into other auras, which must not cost a piece here.
    if (args.Aura.Get() != this) return;
    Piece* piece = args.EventPiece.Get();
    if (!IsEnemyPiece(piece)) return;
    piece->Destroy(PieceEliminationMethod::GLUTTON_AURA, PieceEliminationFX::GLUTTONY);
}

void GluttonAura::OnAuraExited(AuraArgs&) {}
