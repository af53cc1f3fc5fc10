#include "game/pacts/PactAsset.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace {

using Json = nlohmann::json;

bool ReadString(const Json& root, const char* key, std::string& out, std::string& error) {
    auto it = root.find(key);
    if (it == root.end() || !it->is_string()) {
        error = std::string(key) + " is missing or not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const Json& root, const char* key, bool& out, std::string& error) {
    auto it = root.find(key);
    if (it == root.end() || !it->is_boolean()) {
        error = std::string(key) + " is missing or not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

}  // namespace

std::optional<PactAsset> PactAsset::Parse(std::string_view bytes, std::string& error) {
    // No exceptions: a damaged file is an answer, not a failure.
    const Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    PactAsset asset;
    if (!ReadString(root, "PactIdentifier", asset.PactIdentifier, error)) return std::nullopt;
    if (asset.PactIdentifier.empty()) {
        error = "PactIdentifier is empty";
        return std::nullopt;
    }
    if (!ReadString(root, "DisplayName", asset.DisplayName, error)) return std::nullopt;

    std::string rarity;
    if (!ReadString(root, "Rarity", rarity, error)) return std::nullopt;
    const auto parsedRarity = RarityFromName(rarity);
    if (!parsedRarity) {
        error = "Rarity names no rarity: " + rarity;
        return std::nullopt;
    }
    asset.Rarity = *parsedRarity;

    auto tags = root.find("Tags");
    if (tags == root.end() || !tags->is_array()) {
        error = "Tags is missing or not a list";
        return std::nullopt;
    }
    for (const Json& tag : *tags) {
        const auto parsed = tag.is_string() ? AbilityTagFromName(tag.get<std::string>()) : std::nullopt;
        if (!parsed) {
            error = "Tags holds something that names no tag: " + tag.dump();
            return std::nullopt;
        }
        asset.Tags.push_back(*parsed);
    }

    if (!ReadBool(root, "IsSource", asset.IsSource, error)) return std::nullopt;
    if (!ReadBool(root, "Unlockable", asset.Unlockable, error)) return std::nullopt;
    auto challenge = root.find("RequiredChallenge");
    if (challenge == root.end() || !(challenge->is_null() || challenge->is_string())) {
        error = "RequiredChallenge is missing or neither null nor a text";
        return std::nullopt;
    }
    if (challenge->is_string()) asset.RequiredChallenge = challenge->get<std::string>();
    if (!ReadString(root, "PactDescription", asset.PactDescription, error)) return std::nullopt;
    if (auto image = root.find("PactImage"); image != root.end()) {
        if (!image->is_string()) {
            error = "PactImage is not a text";
            return std::nullopt;
        }
        asset.PactImage = image->get<std::string>();
    }
    return asset;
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
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        std::optional<PactAsset> asset = in ? Parse(bytes, error) : std::nullopt;
        if (!in) error = "the file cannot be read";
        if (!asset) {
            engine::Log::Error("Pact asset " + file.string() + " is skipped: " + error);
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
