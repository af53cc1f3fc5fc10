#pragma once
#include <string>
#include <vector>

#include "engine/platform/ContentReader.h"

// The authored lists the run pickers offer, by asset name: the campaign picker's gamemodes and domains, and the
// daily run's gamemode and pool of domains ("Tuning/ModeLists").
struct ModeLists {
    static constexpr const char* Resource = "Tuning/ModeLists";

    std::vector<std::string> CampaignGamemodes;  // gamemode identifiers
    std::vector<std::string> PlayableDomains;    // domain asset names under "Abilities/Domains"
    std::string DailyRunGamemode = "DailyRunGamemode";
    std::vector<std::string> DailyRunDomains;

    // What is not a list of names is logged and left empty.
    static ModeLists Read(const engine::ContentReader& file);
};
