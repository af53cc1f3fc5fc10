#pragma once
#include <vector>

#include "engine/core/Handle.h"

class Pact;

// The pacts an enemy has censored this round: each taken out of play by its own unregister, kept by the pact manager
// with its level and state, and given back, in censoring order, at the end of the list. Nothing is announced either
// way; the HUD's pact icons are redrawn.
class CensoredPacts {
public:
    std::vector<engine::Handle<Pact>> removedPacts;  // in censoring order

    void Censor(Pact& pact);
    void GiveBack();
    bool Empty() const { return removedPacts.empty(); }

    // The pact the enemy censors by itself: the first legendary pact in list order, else the one of highest level,
    // the earliest among equals; none for an empty list.
    static Pact* ChooseForEnemy(const std::vector<Pact*>& registered);
};
