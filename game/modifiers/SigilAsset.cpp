/*
 * Turns sigil content files into records, rejecting a whole file if reading it adds any error, and
 * caches the loaded set for the process.
 */
#include "game/modifiers/SigilAsset.h"

#include <filesystem>

#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "game/content/AssetFolder.h"

std::optional<SigilAsset> SigilAsset::Read(const engine::ContentReader& root) {
    if (!root.Loaded()) return std::nullopt;
    // Comparing against this count at the end lets one pass report every bad field, while errors
    // logged earlier do not reject this asset.
    const int before = root.Errors();
    SigilAsset asset;
    const engine::ContentReader identifier = RequiredKey(root, "SigilIdentifier");
    asset.SigilIdentifier = identifier.AsString("");
    if (identifier.IsString() && asset.SigilIdentifier.empty()) identifier.Error("is empty");
    asset.ReadAbilityFields(root);
    asset.SigilDescription = RequiredKey(root, "SigilDescription").AsString("");
    asset.SigilImage = root.String("SigilImage", "");
    asset.CanAppearInShop = RequiredKey(root, "CanAppearInShop").AsBool(false);
    if (root.Errors() != before) return std::nullopt;
    return asset;
}

std::optional<SigilAsset> SigilAsset::Parse(const std::string& file, std::string_view bytes) {
    return Read(engine::ContentReader::Parse(file, bytes));
}

const std::vector<SigilAsset>& SigilAsset::LoadAll() {
    // Built on the first call and never changed after, so pointers to its elements stay valid;
    // SigilManager::AddSigil stores such pointers in AssetReference.
    static const std::vector<SigilAsset> assets =
        LoadAssetFolder<SigilAsset>((std::filesystem::path(engine::Content::Root()) / Folder).string(), "Sigil",
                                    "SigilIdentifier", &SigilAsset::SigilIdentifier);
    return assets;
}
