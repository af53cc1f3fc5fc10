/*
 * Keeps subscriptions to the aura entry and exit events from Init until Destroy or OnDestroy, with
 * handlers that are empty. Each override also calls its Aura counterpart, so the base behaviour
 * still runs.
 */
#include "game/board/ZapAura.h"

#include "game/core/EventManager.h"

void ZapAura::Init(Piece* piece, float radius) {
    Aura::Init(piece, radius);
    EventManager::AuraEntered.Subscribe(this, &ZapAura::OnAuraEntered);
    EventManager::AuraExited.Subscribe(this, &ZapAura::OnAuraExited);
}

void ZapAura::Unsubscribe() {
    EventManager::AuraEntered.Unsubscribe(this, &ZapAura::OnAuraEntered);
    EventManager::AuraExited.Unsubscribe(this, &ZapAura::OnAuraExited);
}

void ZapAura::Destroy() {
    Unsubscribe();
    Aura::Destroy();
}

void ZapAura::OnDestroy() {
    Unsubscribe();
    Aura::OnDestroy();
}

void ZapAura::OnAuraEntered(AuraArgs&) {}
void ZapAura::OnAuraExited(AuraArgs&) {}
