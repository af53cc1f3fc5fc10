#include "game/modifiers/ChallengeAsset.h"

#include <filesystem>

#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "game/content/AssetFolder.h"

namespace {

engine::ContentReader RequiredKey(const engine::ContentReader& root, std::string_view key) {
    engine::ContentReader value = root[key];
    if (!value.Exists()) value.Error("is missing");
    return value;
}

}  // namespace

std::optional<ChallengeAsset> ChallengeAsset::Read(const engine::ContentReader& root) {
    if (!root.Loaded()) return std::nullopt;
    const int before = root.Errors();
    ChallengeAsset asset;
    const engine::ContentReader identifier = RequiredKey(root, "ChallengeIdentifier");
    asset.ChallengeIdentifier = identifier.AsString("");
    if (identifier.IsString() && asset.ChallengeIdentifier.empty()) identifier.Error("is empty");
    asset.APIString = RequiredKey(root, "APIString").AsString("");
    for (const engine::ContentReader& p : RequiredKey(root, "Prerequisites").Elements())
        asset.Prerequisites.push_back(p.AsString(""));
    asset.ChallengeName = RequiredKey(root, "ChallengeName").AsString("");
    asset.ChallengeDesc = RequiredKey(root, "ChallengeDesc").AsString("");
    asset.SteamChallenge = root.Bool("SteamChallenge", true);
    if (root.Errors() != before) return std::nullopt;
    return asset;
}

std::optional<ChallengeAsset> ChallengeAsset::Parse(const std::string& file, std::string_view bytes) {
    return Read(engine::ContentReader::Parse(file, bytes));
}

const std::vector<ChallengeAsset>& ChallengeAsset::LoadAll() {
    static const std::vector<ChallengeAsset> assets = LoadAssetFolder<ChallengeAsset>(
        (std::filesystem::path(engine::Content::Root()) / Folder).string(), "Challenge", "ChallengeIdentifier",
        &ChallengeAsset::ChallengeIdentifier);
    return assets;
}

const ChallengeAsset* ChallengeAsset::Find(const std::string& identifier) {
    for (const ChallengeAsset& asset : LoadAll())
        if (asset.ChallengeIdentifier == identifier) return &asset;
    return nullptr;
}
