/*
 * Turns artifact content files into records that other code holds by pointer. Parse wraps the
 * bytes in a reader for Read, which rejects the record if reading it added an error; LoadAll reads
 * the folder once and Load searches that list. The returned pointers stay good because the list is
 * const and static.
 */
#include "game/modifiers/ArtifactAsset.h"

#include <array>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "game/content/AssetFolder.h"

namespace {

// The order must match ArtifactType, since Read casts the index to it: "RARITY_ARTIFACT" sits at 1
// and becomes ArtifactType(1).
constexpr std::array<const char*, 3> kTypeNames = {"TYPE_ARTIFACT", "RARITY_ARTIFACT", "LEGENDARY_ARTIFACT"};
constexpr const char* kModelFolder = "Prefabs/UpgradeModels/";

}  // namespace

std::string ArtifactAsset::ModelPath() const {
    std::string name = ArtifactIdentifier;
    const std::string from = "Artifact", to = "Upgrade";
    // The search resumes behind each replacement. "CodexGigasArtifact" matches at 10 and becomes
    // "CodexGigasUpgrade"; the next search starts at 17, finds nothing and ends the loop.
    for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
        name.replace(at, from.size(), to);
    return kModelFolder + name;
}

std::optional<ArtifactAsset> ArtifactAsset::Read(const engine::ContentReader& root) {
    if (!root.Loaded()) return std::nullopt;
    // Compared with the count at the end, so faults already on the reader do not reject this
    // asset.
    const int before = root.Errors();
    ArtifactAsset asset;
    const engine::ContentReader identifier = RequiredKey(root, "ArtifactIdentifier");
    asset.ArtifactIdentifier = identifier.AsString("");
    if (identifier.IsString() && asset.ArtifactIdentifier.empty()) identifier.Error("is empty");
    asset.ReadAbilityFields(root);
    asset.ArtifactDescription = RequiredKey(root, "ArtifactDescription").AsString("");
    const engine::ContentReader type = RequiredKey(root, "Type");
    const std::string typeName = type.AsString("");
    bool known = false;
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (typeName == kTypeNames[i]) {
            asset.Type = ArtifactType(int(i));
            known = true;
        }
    if (!known && type.IsString()) type.Error("names no artifact slot: " + typeName);
    if (root.Errors() != before) return std::nullopt;
    return asset;
}

std::optional<ArtifactAsset> ArtifactAsset::Parse(const std::string& file, std::string_view bytes) {
    return Read(engine::ContentReader::Parse(file, bytes));
}

const std::vector<ArtifactAsset>& ArtifactAsset::LoadAll() {
    static const std::vector<ArtifactAsset> assets = LoadAssetFolder<ArtifactAsset>(
        (std::filesystem::path(engine::Content::Root()) / Folder).string(), "Artifact", "ArtifactIdentifier",
        &ArtifactAsset::ArtifactIdentifier, IdentifierEnding);
    return assets;
}

const ArtifactAsset* ArtifactAsset::Load(const std::string& resourcePath) {
    const std::string prefix = std::string(Folder) + "/";
    if (resourcePath.rfind(prefix, 0) == 0) {
        // The path lacks the identifier's ending: "Abilities/Artifacts/CodexGigas" leaves
        // "CodexGigas", which is looked up as "CodexGigasArtifact".
        const std::string id = resourcePath.substr(prefix.size()) + IdentifierEnding;
        for (const ArtifactAsset& asset : LoadAll())
            if (asset.ArtifactIdentifier == id) return &asset;
    }
    engine::Log::Error("No artifact asset at " + resourcePath);
    return nullptr;
}
