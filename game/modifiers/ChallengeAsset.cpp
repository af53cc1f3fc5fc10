/*
 * Reads challenge records from content files and finds them by identifier. Read gathers the fields
 * and gives up the whole record if one of them raised an error; LoadAll keeps the readable ones in
 * a static list, and Find returns a pointer into it. Such pointers last for the process, and the
 * manager compares them to tell challenges apart.
 */
#include "game/modifiers/ChallengeAsset.h"

#include <filesystem>

#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "game/content/AssetFolder.h"
#include "game/pacts/AbilityAsset.h"

std::optional<ChallengeAsset> ChallengeAsset::Read(const engine::ContentReader& root) {
    if (!root.Loaded()) return std::nullopt;
    // Only errors added from here on count against this asset.
    const int before = root.Errors();
    ChallengeAsset asset;
    const engine::ContentReader identifier = AbilityAsset::RequiredKey(root, "ChallengeIdentifier");
    asset.ChallengeIdentifier = identifier.AsString("");
    // A value that is not a string skips this test, so it is not also reported as empty.
    if (identifier.IsString() && asset.ChallengeIdentifier.empty()) identifier.Error("is empty");
    asset.APIString = AbilityAsset::RequiredKey(root, "APIString").AsString("");
    for (const engine::ContentReader& p : AbilityAsset::RequiredKey(root, "Prerequisites").Elements())
        asset.Prerequisites.push_back(p.AsString(""));
    asset.ChallengeName = AbilityAsset::RequiredKey(root, "ChallengeName").AsString("");
    asset.ChallengeDesc = AbilityAsset::RequiredKey(root, "ChallengeDesc").AsString("");
    // Not a required key: a file that leaves it out describes a stored challenge.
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
