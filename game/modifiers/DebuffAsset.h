#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/modifiers/DebuffType.h"
#include "game/pacts/AbilityAsset.h"

namespace engine {
class ContentReader;
}

// The authored record of a debuff, one file a debuff under the content folder's "Debuffs".
struct DebuffAsset : AbilityAsset {
    static constexpr const char* Folder = "Debuffs";

    DebuffType Debuff = DebuffType::INFECTIOUS_YAWN;  // nothing reads it
    std::string DebuffIdentifier;                      // names the debuff class that plays the asset
    std::string DebuffDescription;

    // One asset from a content file; none when it is not one, each fault logged with the file and the key.
    static std::optional<DebuffAsset> Read(const engine::ContentReader& root);
    static std::optional<DebuffAsset> Parse(const std::string& file, std::string_view bytes);
    // Every readable asset under the content folder's "Debuffs", in file-name order, read once for the process.
    static const std::vector<DebuffAsset>& LoadAll();
};
