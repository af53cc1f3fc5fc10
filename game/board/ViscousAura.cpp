/*
 * Adds a resistance multiplier to a player piece on entry and takes it out on exit. Both handlers
 * edit the piece's own list and then recalculate, as the list is only the input to its resistance.
 * Init's two subscriptions are undone together by Unsubscribe, from Destroy and OnDestroy alike.
 */
#include "game/board/ViscousAura.h"

#include <algorithm>

#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"

void ViscousAura::Init(Piece* piece, float radius) {
    Aura::Init(piece, radius);
    EventManager::AuraEntered.Subscribe(this, &ViscousAura::OnAuraEntered);
    EventManager::AuraExited.Subscribe(this, &ViscousAura::OnAuraExited);
}

void ViscousAura::Unsubscribe() {
    EventManager::AuraEntered.Unsubscribe(this, &ViscousAura::OnAuraEntered);
    EventManager::AuraExited.Unsubscribe(this, &ViscousAura::OnAuraExited);
}

void ViscousAura::Destroy() {
    Unsubscribe();
    Aura::Destroy();
}

void ViscousAura::OnDestroy() {
    Unsubscribe();
    Aura::OnDestroy();
}

void ViscousAura::OnAuraEntered(AuraArgs& args) {
    if (args.Aura.Get() != this) return;
    Piece* piece = args.EventPiece.Get();
    if (!IsPlayerPiece(piece)) return;
    piece->Parameters->ResistanceMultipliers.push_back(ResistanceFactor);
    piece->Parameters->RecalculateResistance();
}

void ViscousAura::OnAuraExited(AuraArgs& args) {
    if (args.Aura.Get() != this) return;
    Piece* piece = args.EventPiece.Get();
    if (!IsPlayerPiece(piece)) return;
    auto& factors = piece->Parameters->ResistanceMultipliers;
    // Removes a single entry, so a piece inside two such auras keeps one factor of 3 after leaving
    // the other. The exact float match holds because the same constant was pushed.
    auto it = std::find(factors.begin(), factors.end(), ResistanceFactor);
    if (it != factors.end()) factors.erase(it);
    piece->Parameters->RecalculateResistance();
}
