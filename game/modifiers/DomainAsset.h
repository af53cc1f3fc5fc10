#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/pacts/AbilityAsset.h"

namespace engine {
class ContentReader;
}

// The authored record of a domain, one file a domain under the content folder's "Abilities/Domains". Its identifier
// names the class that plays it and is the domain's key in the saved run.
struct DomainAsset : AbilityAsset {
    static constexpr const char* Folder = "Abilities/Domains";

    std::string DomainIdentifier;   // empty: the entry that stands for no domain in the pickers
    std::string DomainDescription;  // the icon's tooltip and the pickers
    bool Unlockable = false;        // refused by the campaign picker while its statistic is 0
    std::string APIString;          // the statistic that unlocks it
    std::string UnlockText;         // what the picker shows while it is locked
    bool ChallengeDomain = false;   // a gamemode's own: dropped before a new run restarts from the round-end screen

    // None, with each fault logged at its place, for a file that is not a whole domain asset.
    static std::optional<DomainAsset> Read(const engine::ContentReader& root);
    static std::optional<DomainAsset> Parse(const std::string& file, std::string_view bytes);
    // Every readable domain asset under the content folder, by file name (the name the mode lists use), in file-name
    // order, read once for the process. A file that cannot be read, or repeats an identifier, is logged and skipped.
    static const std::vector<std::pair<std::string, DomainAsset>>& LoadAll();
    // The asset of that file name, or none.
    static const DomainAsset* Find(const std::string& name);
    // The first asset with that identifier, or none.
    static const DomainAsset* FindByIdentifier(const std::string& identifier);
};
