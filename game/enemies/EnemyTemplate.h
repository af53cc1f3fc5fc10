#pragma once
#include <map>
#include <string>

#include "game/enemies/EnemyType.h"

// What an enemy's object template holds, read from its data file under "Prefabs/Enemies/": the enemy class (its
// registered name), and the values authored on the template. Read before any encounter (the next enemy's hover
// panel, the run's phase counts) without placing the enemy.
struct EnemyTemplate {
    std::string ClassName;
    EnemyType Type = EnemyType::BASE;
    bool IsBoss = false;
    int PhaseCount = 1;          // rounds of the encounter, one per goal
    std::string enemyName;       // the speaker name in dialogue; empty for the enemies that do not speak
    std::string piecePrefab;     // template of the enemy's pieces
    // Portraits (picture resource paths) and wall templates, by the field names the enemy classes read.
    std::map<std::string, std::string> Authored;
};
