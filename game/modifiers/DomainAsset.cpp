/*
 * Reads domain records from the content folder and looks them up by file name or by identifier.
 * Read checks one record and returns none if any fault was added; LoadAll runs it over the folder
 * once, dropping bad files and repeated identifiers. Both lookups walk that cached list, so the
 * first call to either loads the files.
 */
#include "game/modifiers/DomainAsset.h"

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"

std::optional<DomainAsset> DomainAsset::Read(const engine::ContentReader& root) {
    if (!root.Loaded()) return std::nullopt;
    // The count is compared at the end, so only faults added by this read reject the asset.
    const int before = root.Errors();
    DomainAsset asset;
    // Present and a string; empty is allowed, for the pickers' "no domain".
    asset.DomainIdentifier = RequiredKey(root, "DomainIdentifier").AsString("");
    asset.ReadAbilityFields(root);
    asset.DomainDescription = RequiredKey(root, "DomainDescription").AsString("");
    asset.Unlockable = root.Bool("Unlockable", false);
    asset.APIString = root.String("APIString", "");
    asset.UnlockText = root.String("UnlockText", "");
    asset.ChallengeDomain = root.Bool("ChallengeDomain", false);
    // The statistic is optional for other domains, but without its name an unlockable one could
    // not be tied to any statistic. The error is raised on the key itself so the log points at it.
    if (asset.Unlockable && asset.APIString.empty()) root["APIString"].Error("is needed by an unlockable domain");
    if (root.Errors() != before) return std::nullopt;
    return asset;
}

std::optional<DomainAsset> DomainAsset::Parse(const std::string& file, std::string_view bytes) {
    return Read(engine::ContentReader::Parse(file, bytes));
}

const std::vector<std::pair<std::string, DomainAsset>>& DomainAsset::LoadAll() {
    static const std::vector<std::pair<std::string, DomainAsset>> assets = [] {
        std::vector<std::pair<std::string, DomainAsset>> out;
        const std::vector<std::filesystem::path> files = engine::Content::JsonFiles(Folder);
        if (files.empty()) engine::Log::Warning(std::string("No domain assets under ") + Folder);
        // Identifiers accepted so far. Empty ones are not entered, so several "no domain" files
        // can stand side by side; of two files sharing a real identifier, the one visited first is
        // kept.
        std::set<std::string> identifiers;
        for (const auto& file : files) {
            std::optional<DomainAsset> asset = Read(engine::ContentReader::OpenFile(file));
            if (!asset) {
                engine::Log::Error("Domain asset " + file.string() + " is skipped.");
                continue;
            }
            // The saved run finds a domain by its identifier: two files under one would restore the wrong one.
            if (!asset->DomainIdentifier.empty() && !identifiers.insert(asset->DomainIdentifier).second) {
                engine::Log::Error("Domain asset " + file.string() + " is skipped: DomainIdentifier " +
                                   asset->DomainIdentifier + " is already taken by another file");
                continue;
            }
            // The key is the name without folder or extension: Example.json is stored under
            // "Example".
            out.emplace_back(file.stem().string(), std::move(*asset));
        }
        return out;
    }();
    return assets;
}

// The match is exact, including case. The pointer stays valid for the rest of the process because
// the cached list does not change after loading.
const DomainAsset* DomainAsset::Find(const std::string& name) {
    for (const auto& [file, asset] : LoadAll())
        if (file == name) return &asset;
    return nullptr;
}

// An empty identifier finds the first "no domain" entry, if there is one, so a result does not by
// itself mean there is a class to create.
const DomainAsset* DomainAsset::FindByIdentifier(const std::string& identifier) {
    for (const auto& [file, asset] : LoadAll())
        if (asset.DomainIdentifier == identifier) return &asset;
    return nullptr;
}
