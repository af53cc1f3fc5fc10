/*
 * Reads the fields shared by ability records from a content reader and looks up their tags. Faults
 * go to the reader instead of being returned, so a caller compares the reader's error count before
 * and after.
 */
#include "game/pacts/AbilityAsset.h"

#include <algorithm>

#include "engine/platform/ContentReader.h"

bool AbilityAsset::HasTag(AbilityTag tag) const { return std::find(Tags.begin(), Tags.end(), tag) != Tags.end(); }

engine::ContentReader AbilityAsset::RequiredKey(const engine::ContentReader& root, std::string_view key) {
    engine::ContentReader value = root[key];
    if (!value.Exists()) value.Error("is missing");
    return value;
}

void AbilityAsset::ReadAbilityFields(const engine::ContentReader& root) {
    DisplayName = RequiredKey(root, "DisplayName").AsString("");

    const engine::ContentReader rarity = RequiredKey(root, "Rarity");
    const std::string rarityName = rarity.AsString("");
    // An unknown name leaves the rarity as it was; a value that is no string is not reported here
    // as a bad name.
    if (const auto parsed = RarityFromName(rarityName)) Rarity = *parsed;
    else if (rarity.IsString()) rarity.Error("names no rarity: " + rarityName);

    const engine::ContentReader tags = RequiredKey(root, "Tags");
    for (const engine::ContentReader& tag : tags.Elements()) {
        const auto parsed = tag.IsString() ? AbilityTagFromName(tag.AsString("")) : std::nullopt;
        if (parsed) Tags.push_back(*parsed);
        else tag.Error("names no tag");
    }
}
