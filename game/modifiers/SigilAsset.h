#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/pacts/AbilityAsset.h"

namespace engine {
class ContentReader;
}

// The authored record of a sigil, one file a sigil under the content folder's "Sigils".
struct SigilAsset : AbilityAsset {
    static constexpr const char* Folder = "Sigils";

    std::string SigilIdentifier;   // names the sigil class that plays the asset
    std::string SigilDescription;  // nothing reads it
    std::string SigilImage;        // picture resource path; nothing reads it
    bool CanAppearInShop = false;

    static std::optional<SigilAsset> Read(const engine::ContentReader& root);
    static std::optional<SigilAsset> Parse(const std::string& file, std::string_view bytes);
    // Every readable asset under the content folder's "Sigils", in file-name order, read once for the process.
    static const std::vector<SigilAsset>& LoadAll();
};
