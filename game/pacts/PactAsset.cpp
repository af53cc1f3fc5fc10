/*
 * Turns pact files into PactAsset records. LoadAll caches what LoadFolder finds, and Parse wraps
 * raw bytes in a reader for Read. Read goes through all the fields before it decides, so one pass
 * logs every fault it can find.
 */
#include "game/pacts/PactAsset.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "game/content/AssetFolder.h"

namespace {

engine::ContentReader Required(const engine::ContentReader& root, std::string_view key) {
    return AbilityAsset::RequiredKey(root, key);
}

}  // namespace

std::optional<PactAsset> PactAsset::Read(const engine::ContentReader& root) {
    if (!root.Loaded()) return std::nullopt;
    // The reader may carry earlier errors, so only a rise in the count rejects this asset.
    const int before = root.Errors();
    PactAsset asset;
    const engine::ContentReader identifier = Required(root, "PactIdentifier");
    asset.PactIdentifier = identifier.AsString("");
    // The type test keeps a missing or mistyped identifier from being reported a second time as
    // empty.
    if (identifier.IsString() && asset.PactIdentifier.empty()) identifier.Error("is empty");
    asset.ReadAbilityFields(root);

    asset.IsSource = Required(root, "IsSource").AsBool(false);
    asset.Unlockable = Required(root, "Unlockable").AsBool(false);
    const engine::ContentReader challenge = Required(root, "RequiredChallenge");
    // The key must be present, but null is a valid value and leaves the challenge empty.
    if (!challenge.IsNull()) asset.RequiredChallenge = challenge.AsString("");
    asset.PactDescription = Required(root, "PactDescription").AsString("");
    asset.PactImage = root.String("PactImage", "");
    if (root.Errors() != before) return std::nullopt;
    return asset;
}

std::optional<PactAsset> PactAsset::Parse(const std::string& file, std::string_view bytes) {
    return Read(engine::ContentReader::Parse(file, bytes));
}

std::vector<PactAsset> PactAsset::LoadFolder(const std::string& folder) {
    return LoadAssetFolder<PactAsset>(folder, "Pact", "PactIdentifier", &PactAsset::PactIdentifier);
}

const std::vector<PactAsset>& PactAsset::LoadAll() {
    // The list is const and lives as long as the process, so pointers to its assets stay valid.
    static const std::vector<PactAsset> assets =
        LoadFolder((std::filesystem::path(engine::Content::Root()) / Folder).string());
    return assets;
}
