/*
 * Loads the gamemode files into one list the first time it is needed and answers every lookup from
 * that list. Find and ChallengeDomainLists both go through LoadAll, so whichever runs first does
 * the reading. Files changed on disk after that are not seen until the program restarts.
 */
#include "game/core/GamemodeAsset.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"

const std::vector<GamemodeAsset>& GamemodeAsset::LoadAll() {
    // A function-level static is initialised once, even when threads race for it. The vector is
    // const afterwards, so the pointers Find returns stay valid.
    static const std::vector<GamemodeAsset> assets = [] {
        std::vector<GamemodeAsset> out;
        const std::vector<std::filesystem::path> files = engine::Content::JsonFiles(Folder);
        if (files.empty()) engine::Log::Warning(std::string("No gamemodes under ") + Folder);
        for (const auto& file : files) {
            const engine::ContentReader j = engine::ContentReader::OpenFile(file);
            if (!j.Loaded()) continue;
            GamemodeAsset a;
            a.GamemodeName = j.String("GamemodeName", "");
            a.GamemodeDescription = j.String("GamemodeDescription", "");
            a.GamemodeIdentifier = j.String("GamemodeIdentifier", "");
            a.APIString = j.String("APIString", "");
            a.GamemodeImage = j.String("GamemodeImage", "");
            a.Unlockable = j.Bool("Unlockable", false);
            for (const engine::ContentReader& domain : j["ChallengeDomains"].Elements()) {
                std::string identifier = domain.AsString("");
                if (!identifier.empty()) a.ChallengeDomains.push_back(std::move(identifier));
            }
            // The identifier is the key for both lookups, so an asset without one could not be
            // found.
            if (a.GamemodeIdentifier.empty()) {
                j["GamemodeIdentifier"].Error("is missing; the gamemode is left out");
                continue;
            }
            out.push_back(std::move(a));
        }
        return out;
    }();
    return assets;
}

// With two files sharing an identifier the first one read wins here, while ChallengeDomainLists
// keeps the later one's domains if it has any.
const GamemodeAsset* GamemodeAsset::Find(const std::string& identifier) {
    for (const auto& a : LoadAll())
        if (a.GamemodeIdentifier == identifier) return &a;
    return nullptr;
}

std::map<std::string, std::vector<std::string>> GamemodeAsset::ChallengeDomainLists() {
    std::map<std::string, std::vector<std::string>> lists;
    for (const GamemodeAsset& a : LoadAll())
        if (!a.ChallengeDomains.empty()) lists[a.GamemodeIdentifier] = a.ChallengeDomains;
    return lists;
}
