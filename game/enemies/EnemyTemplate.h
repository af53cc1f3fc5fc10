#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/enemies/EnemyType.h"

namespace engine {
class ContentReader;
}

// What an enemy's object template holds, read from its data file under "Prefabs/Enemies/": the enemy class (its
// registered name), and the values authored on the template. Read before any encounter (the next enemy's hover
// panel, the run's phase counts) without placing the enemy.
struct EnemyTemplate {
    static constexpr int MaxPhases = 100;  // phases of one enemy; a boss has a handful

    std::string ClassName;
    EnemyType Type = EnemyType::BASE;
    bool IsBoss = false;
    int PhaseCount = 1;          // rounds of the encounter, one per goal
    std::string enemyName;       // the speaker name in dialogue; empty for the enemies that do not speak
    std::string piecePrefab;     // template of the enemy's pieces
    // Portraits (picture resource paths) and wall templates, by the field names the enemy classes read.
    std::map<std::string, std::string> Authored;
    // Lists authored on the template (the Lord of Greed's wager challenges, by identifier), by field name.
    std::map<std::string, std::vector<std::string>> AuthoredLists;

    // A template's data from its file; false (logged) when it names no class. A value of the wrong type or range is
    // logged and read as its default.
    static bool Read(const engine::ContentReader& file, EnemyTemplate& out);
};
