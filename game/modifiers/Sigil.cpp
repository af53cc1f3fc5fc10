/*
 * Carries a sigil through its registered life: joining the manager's list, announcing itself, and
 * leaving by itself when TurnEnded is raised.
 */
#include "game/modifiers/Sigil.h"

#include <algorithm>

#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/modifiers/SigilManager.h"

void Sigil::RegisterSigil(Piece& piece) {
    AttachedPiece = &piece;
    IsRegistered = true;
    if (SigilManager* manager = SigilManager::Instance.Get()) manager->RegisteredSigils.push_back(this);
    SigilRegisteredArgs args;
    args.Sigil = this;
    args.Piece = &piece;
    EventManager::SigilRegistered.Raise(args);
    Listen(EventManager::TurnEnded, this, &Sigil::TurnEnded);
}

void Sigil::UnregisterSigil() {
    IsRegistered = false;
    // Does nothing when the sigil is not listed, but the announcement below is raised regardless.
    if (SigilManager* manager = SigilManager::Instance.Get()) std::erase(manager->RegisteredSigils, this);
    SigilUnregisteredArgs args;
    args.Sigil = this;
    // AttachedPiece keeps its value after unregistering, so IsRegistered, not the handle, tells
    // whether the sigil is active.
    args.Piece = AttachedPiece;
    EventManager::SigilUnregistered.Raise(args);
    listeners.RemoveAll();
}

// Removing the subscription inside the raise does not stop this raise's other listeners.
void Sigil::TurnEnded(TurnArgs&) { UnregisterSigil(); }
