#pragma once
#include <string>

#include "game/content/WallSet.h"

// Registers every wall set of the two folders as a template; a file that is not a wall set is logged and skipped.
// Safe to call more than once.
class WallTemplates {
public:
    static constexpr const char* EncounterFolder = "Prefabs/BoardWalls";
    static constexpr const char* UtilityFolder = "Prefabs/UtilityWalls";

    static void Register();
    static void RegisterSet(const std::string& path, const WallSet& set);
};
