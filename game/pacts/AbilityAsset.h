#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/pacts/AbilityTag.h"
#include "game/pacts/Rarity.h"

namespace engine {
class ContentReader;
}

// What every authored ability record has (pacts, and in time artifacts, debuffs, domains, sigils and upgrades):
// the name shown to the player, a rarity and its tags.
struct AbilityAsset {
    std::string DisplayName;
    ::Rarity Rarity = ::Rarity::COMMON;
    // One tag, or two for a duo; only the first two are ever shown.
    std::vector<AbilityTag> Tags;

    bool IsDuo() const { return Tags.size() > 1; }
    bool HasTag(AbilityTag tag) const;

    // Reads "DisplayName", "Rarity" and "Tags", each of which must be there; faults are logged at their place in the
    // reader, which counts them.
    void ReadAbilityFields(const engine::ContentReader& root);
    // A key every asset of its family must have; a missing one is logged at its place.
    static engine::ContentReader RequiredKey(const engine::ContentReader& root, std::string_view key);
};
