#pragma once
#include <memory>
#include <vector>

#include "game/pacts/Pact.h"

// The player's pacts taken out of play for a while (a boss's or a tutorial imp's encounter): unregistered, kept
// alive here with their levels and their own state, and put back in the same order by PactManager::GiveBackPacts.
// Dropping it unreturned ends those pacts for good.
struct PactSetAside {
    std::vector<std::unique_ptr<Pact>> Pacts;  // in the order they stood in the list

    bool Empty() const { return Pacts.empty(); }
};
