#pragma once
#include <string>
#include <vector>

#include "game/pacts/AbilityTag.h"
#include "game/pacts/Rarity.h"

// What every authored ability record has (pacts, and in time artifacts, debuffs, domains, sigils and upgrades):
// the name shown to the player, a rarity and its tags.
struct AbilityAsset {
    std::string DisplayName;
    ::Rarity Rarity = ::Rarity::COMMON;
    // One tag, or two for a duo; only the first two are ever shown.
    std::vector<AbilityTag> Tags;

    bool IsDuo() const { return Tags.size() > 1; }
    bool HasTag(AbilityTag tag) const;
};
