#pragma once
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"

// Every readable asset of one family under a content folder, one JSON file each, in file-name order. A file that
// cannot be read, or repeats an identifier already read, is logged with its path and skipped; a file not named after
// its identifier is read with a warning. `family` names the assets in the log ("Pact", "Debuff"). A family whose files
// are named after the identifier less a common ending ("CodexGigas" for "CodexGigasArtifact") gives that ending.
template <class Asset>
std::vector<Asset> LoadAssetFolder(const std::string& folder, const std::string& family, const std::string& identifierKey,
                                   std::string Asset::*identifier, const std::string& identifierEnding = "") {
    std::vector<Asset> out;
    std::string lower = family;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::Log::Warning("No " + lower + " assets under " + folder);
        return out;
    }
    const std::vector<std::filesystem::path> files = engine::Content::JsonFilesAt(folder);
    std::set<std::string> identifiers;
    for (const auto& file : files) {
        auto asset = Asset::Read(engine::ContentReader::OpenFile(file));
        if (!asset) {
            engine::Log::Error(family + " asset " + file.string() + " is skipped.");
            continue;
        }
        const std::string& id = (*asset).*identifier;
        if (!identifiers.insert(id).second) {
            engine::Log::Error(family + " asset " + file.string() + " is skipped: " + identifierKey + " " + id +
                               " is already taken by another file");
            continue;
        }
        if (file.stem().string() + identifierEnding != id)
            engine::Log::Warning(family + " asset " + file.string() + " holds " + identifierKey + " " + id +
                                 "; the file should be named after it");
        out.push_back(std::move(*asset));
    }
    return out;
}
