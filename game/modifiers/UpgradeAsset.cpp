/*
 * Reads upgrade content files into validated records and caches the set for the process. Read
 * checks every field before deciding, so one pass can report several mistakes, and a file with any
 * error yields no record.
 */
#include "game/modifiers/UpgradeAsset.h"

#include <filesystem>

#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "game/content/AssetFolder.h"

namespace {

// Inclusive limits for RouletteRarity, matching the pools listed at that field.
constexpr int kLowestRoulettePool = -2;
constexpr int kHighestRoulettePool = 3;

}  // namespace

std::optional<UpgradeAsset> UpgradeAsset::Read(const engine::ContentReader& root) {
    if (!root.Loaded()) return std::nullopt;
    const int before = root.Errors();
    UpgradeAsset asset;
    const engine::ContentReader identifier = RequiredKey(root, "UpgradeIdentifier");
    asset.UpgradeIdentifier = identifier.AsString("");
    // A value that is not a string skips this message, which is meant only for a string with
    // nothing in it.
    if (identifier.IsString() && asset.UpgradeIdentifier.empty()) identifier.Error("is empty");
    asset.ReadAbilityFields(root);
    asset.UpgradeDescription = RequiredKey(root, "UpgradeDescription").AsString("");
    asset.AppearInShop = RequiredKey(root, "AppearInShop").AsBool(false);
    asset.AppearInRoulette = RequiredKey(root, "AppearInRoulette").AsBool(false);
    asset.Cost = RequiredKey(root, "Cost").AsInt(0, 0);
    const engine::ContentReader type = RequiredKey(root, "UpgradeType");
    const std::string typeName = type.AsString("");
    // POSITIVE needs no assignment because it is the field's default. Any other string, such as a
    // lower-case "negative", is reported as an error and so rejects the file.
    if (typeName == "NEGATIVE") asset.UpgradeType = UpgradeType::NEGATIVE;
    else if (typeName != "POSITIVE" && type.IsString()) type.Error("is neither POSITIVE nor NEGATIVE: " + typeName);
    asset.RouletteRarity = RequiredKey(root, "RouletteRarity").AsInt(0, kLowestRoulettePool, kHighestRoulettePool);
    if (root.Errors() != before) return std::nullopt;
    return asset;
}

std::optional<UpgradeAsset> UpgradeAsset::Parse(const std::string& file, std::string_view bytes) {
    return Read(engine::ContentReader::Parse(file, bytes));
}

const std::vector<UpgradeAsset>& UpgradeAsset::LoadAll() {
    // The list is constant once built, so a stand may keep a pointer to one of its records.
    static const std::vector<UpgradeAsset> assets =
        LoadAssetFolder<UpgradeAsset>((std::filesystem::path(engine::Content::Root()) / Folder).string(), "Upgrade",
                                      "UpgradeIdentifier", &UpgradeAsset::UpgradeIdentifier);
    return assets;
}
