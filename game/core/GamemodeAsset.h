#pragma once
#include <map>
#include <string>
#include <vector>

// A way to play: names its campaign ("Prefabs/CampaignLevels/" + GamemodeIdentifier) and whether it is locked.
struct GamemodeAsset {
    static constexpr const char* Folder = "Abilities/Gamemodes";

    std::string GamemodeName;
    std::string GamemodeDescription;
    std::string GamemodeIdentifier;  // names the campaign template; what the saved run stores
    std::string APIString;           // the statistic whose achievement unlocks the gamemode
    std::string GamemodeImage;       // picture resource path
    bool Unlockable = false;         // locked until that statistic is achieved
    // The domains (by identifier) a fresh run of this gamemode adds after its reset, in this order.
    std::vector<std::string> ChallengeDomains;

    // Every gamemode asset under the content folder's "Abilities/Gamemodes", in file-name order, read once. Files
    // that cannot be read are logged and skipped.
    static const std::vector<GamemodeAsset>& LoadAll();
    // The asset with that identifier, or none.
    static const GamemodeAsset* Find(const std::string& identifier);
    // Each gamemode's challenge domains by gamemode identifier, for the gamemodes that have any.
    static std::map<std::string, std::vector<std::string>> ChallengeDomainLists();
};
