#pragma once
#include <string>

#include "game/content/WallSet.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Registers every wall set of the two folders as a template; a file that is not a wall set is logged and skipped.
// Safe to call more than once.
class WallTemplates {
public:
    static constexpr const char* EncounterFolder = "Prefabs/BoardWalls";
    static constexpr const char* UtilityFolder = "Prefabs/UtilityWalls";

    static void Register();
    static void RegisterSet(const std::string& path, const WallSet& set);
    // A set's walls under a new object named name; none without a scene.
    static engine::GameObject* BuildSet(const std::string& name, const WallSet& set, engine::Transform* parent);
};
