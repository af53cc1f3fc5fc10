/*
 * Gives player pieces a FEVERISH charge as they enter auras and takes one back on the first exit,
 * all governed by Activated. An entry leaves the flag set, so several entries can each add a
 * charge. An exit clears it and raises AuraDeactivated, and the start of the player's turn sets it
 * again.
 */
#include "game/board/FeverishAura.h"

#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"

void FeverishAura::Init(Piece* piece, float radius) {
    Aura::Init(piece, radius);
    EventManager::AuraEntered.Subscribe(this, &FeverishAura::OnAuraEntered);
    EventManager::AuraExited.Subscribe(this, &FeverishAura::OnAuraExited);
    EventManager::TurnStarted.Subscribe(this, &FeverishAura::OnTurnStarted);
}

void FeverishAura::Unsubscribe() {
    EventManager::AuraEntered.Unsubscribe(this, &FeverishAura::OnAuraEntered);
    EventManager::AuraExited.Unsubscribe(this, &FeverishAura::OnAuraExited);
    EventManager::TurnStarted.Unsubscribe(this, &FeverishAura::OnTurnStarted);
}

void FeverishAura::Destroy() {
    Unsubscribe();
    Aura::Destroy();
}

void FeverishAura::OnDestroy() {
    Unsubscribe();
    Aura::OnDestroy();
}

void FeverishAura::OnTurnStarted(TurnArgs& args) {
    if (args.TurnOwner && args.TurnOwner.Get() == Player::Instance.Get()) Activated = true;
}

// Any aura counts, this one or another: the fever is caught from auras in general.
void FeverishAura::OnAuraEntered(AuraArgs& args) {
    Piece* piece = args.EventPiece.Get();
    if (!IsPlayerPiece(piece) || !Activated) return;
    piece->Parameters->AddStatusInstance(PieceStatus::FEVERISH, 1);
}

void FeverishAura::OnAuraExited(AuraArgs& args) {
    Piece* piece = args.EventPiece.Get();
    // If two pieces enter and then both leave, the first loses its charge and the second keeps its
    // own.
    if (!IsPlayerPiece(piece) || !Activated) return;
    piece->Parameters->AddStatusInstance(PieceStatus::FEVERISH, -1);
    // Cleared before the event, so a listener already finds the aura disarmed.
    Activated = false;
    AuraArgs deactivated;
    deactivated.Aura = this;
    deactivated.EventPiece = piece;
    EventManager::AuraDeactivated.Raise(deactivated);
}
