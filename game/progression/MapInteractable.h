#pragma once
#include "game/presentation/GameInteractable.h"

// A target on a between-round board: set when the shooter's piece hits it; the between-round loops poll it and
// then reset it.
class MapInteractable : public GameInteractable {
public:
    // Set by Interact, cleared by Reset. (Named apart from the base's Interacted operation, which it would hide.)
    bool WasInteracted = false;

    virtual void Interact() { WasInteracted = true; }
    virtual void Reset() { WasInteracted = false; }
};
