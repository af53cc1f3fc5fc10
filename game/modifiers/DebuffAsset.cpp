/*
 * Turns content files into debuff records and rejects a record as soon as reading it has added an
 * error to the reader. Read does the checking, Parse feeds it from bytes in memory, and LoadAll
 * gathers the whole folder once and keeps the result for the life of the process.
 */
#include "game/modifiers/DebuffAsset.h"

#include <array>
#include <filesystem>

#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "game/content/AssetFolder.h"

namespace {

// The order must follow DebuffType, since Read casts the index to the enum: "HUBRIS" sits at index
// 6 and becomes DebuffType::HUBRIS, which is 6.
constexpr std::array<const char*, 11> kTypeNames = {
    "INFECTIOUS_YAWN", "MONEY_LAUNDERING", "MIDNIGHT_SNACK", "UNFETTERED_RAGE",  "COVERING_INDECENCY", "ETERNAL_GRUDGE",
    "HUBRIS",          "MARTYS_OTHER_EYE", "INTERVENTION",   "TRUE_EQUALITY",    "BRICK_OF_BABEL"};

}  // namespace

std::optional<DebuffAsset> DebuffAsset::Read(const engine::ContentReader& root) {
    if (!root.Loaded()) return std::nullopt;
    // Errors counted before this point do not reject the asset. Reading goes on after a fault, so
    // one pass can report several.
    const int before = root.Errors();
    DebuffAsset asset;
    const engine::ContentReader identifier = RequiredKey(root, "DebuffIdentifier");
    asset.DebuffIdentifier = identifier.AsString("");
    // Checked only for a real string, so a missing or mistyped value is not also reported as
    // empty.
    if (identifier.IsString() && asset.DebuffIdentifier.empty()) identifier.Error("is empty");
    asset.ReadAbilityFields(root);
    const engine::ContentReader type = RequiredKey(root, "Debuff");
    const std::string typeName = type.AsString("");
    bool known = false;
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (typeName == kTypeNames[i]) {
            asset.Debuff = DebuffType(int(i));
            known = true;
        }
    if (!known && type.IsString()) type.Error("names no debuff kind: " + typeName);
    asset.DebuffDescription = RequiredKey(root, "DebuffDescription").AsString("");
    if (root.Errors() != before) return std::nullopt;
    return asset;
}

std::optional<DebuffAsset> DebuffAsset::Parse(const std::string& file, std::string_view bytes) {
    return Read(engine::ContentReader::Parse(file, bytes));
}

const std::vector<DebuffAsset>& DebuffAsset::LoadAll() {
    static const std::vector<DebuffAsset> assets = LoadAssetFolder<DebuffAsset>(
        (std::filesystem::path(engine::Content::Root()) / Folder).string(), "Debuff", "DebuffIdentifier",
        &DebuffAsset::DebuffIdentifier);
    return assets;
}
