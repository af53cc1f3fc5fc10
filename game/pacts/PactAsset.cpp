#include "game/pacts/PactAsset.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"

namespace {

// A key every pact asset must have; a missing one is logged at its place.
engine::ContentReader Required(const engine::ContentReader& root, std::string_view key) {
    engine::ContentReader value = root[key];
    if (!value.Exists()) value.Error("is missing");
    return value;
}

}  // namespace

std::optional<PactAsset> PactAsset::Read(const engine::ContentReader& root) {
    if (!root.Loaded()) return std::nullopt;
    const int before = root.Errors();
    PactAsset asset;
    const engine::ContentReader identifier = Required(root, "PactIdentifier");
    asset.PactIdentifier = identifier.AsString("");
    if (identifier.IsString() && asset.PactIdentifier.empty()) identifier.Error("is empty");
    asset.DisplayName = Required(root, "DisplayName").AsString("");

    const engine::ContentReader rarity = Required(root, "Rarity");
    const std::string rarityName = rarity.AsString("");
    if (const auto parsed = RarityFromName(rarityName)) asset.Rarity = *parsed;
    else if (rarity.IsString()) rarity.Error("names no rarity: " + rarityName);

    const engine::ContentReader tags = Required(root, "Tags");
    for (const engine::ContentReader& tag : tags.Elements()) {
        const auto parsed = tag.IsString() ? AbilityTagFromName(tag.AsString("")) : std::nullopt;
        if (parsed) asset.Tags.push_back(*parsed);
        else tag.Error("names no tag");
    }

    asset.IsSource = Required(root, "IsSource").AsBool(false);
    asset.Unlockable = Required(root, "Unlockable").AsBool(false);
    const engine::ContentReader challenge = Required(root, "RequiredChallenge");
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
    std::vector<PactAsset> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::Log::Warning("No pact assets under " + folder);
        return out;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::set<std::string> identifiers;
    for (const auto& file : files) {
        std::optional<PactAsset> asset = Read(engine::ContentReader::OpenFile(file));
        if (!asset) {
            engine::Log::Error("Pact asset " + file.string() + " is skipped.");
            continue;
        }
        if (!identifiers.insert(asset->PactIdentifier).second) {
            engine::Log::Error("Pact asset " + file.string() + " is skipped: PactIdentifier " + asset->PactIdentifier +
                               " is already taken by another file");
            continue;
        }
        if (file.stem().string() != asset->PactIdentifier)
            engine::Log::Warning("Pact asset " + file.string() + " holds PactIdentifier " + asset->PactIdentifier +
                                 "; the file should be named after it");
        out.push_back(std::move(*asset));
    }
    return out;
}

const std::vector<PactAsset>& PactAsset::LoadAll() {
    static const std::vector<PactAsset> assets =
        LoadFolder((std::filesystem::path(engine::Content::Root()) / Folder).string());
    return assets;
}
