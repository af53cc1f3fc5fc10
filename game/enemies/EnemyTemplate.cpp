/*
 * Turns an enemy's data file into a template. Only a missing class name rejects the file; other
 * bad values fall back to defaults.
 */
#include "game/enemies/EnemyTemplate.h"

#include <utility>

#include "engine/platform/ContentReader.h"

bool EnemyTemplate::Read(const engine::ContentReader& j, EnemyTemplate& out) {
    const engine::ContentReader className = j["Class"];
    if (!className.IsString()) {
        className.Error("is not the name of an enemy class; the template is left out");
        return false;
    }
    // Filled apart from the result, so a rejected file leaves the caller's template untouched.
    EnemyTemplate data;
    data.ClassName = className.AsString("");
    static const std::map<std::string, EnemyType> types = {{"BASE", EnemyType::BASE},
                                                           {"CHALLENGE", EnemyType::CHALLENGE},
                                                           {"BOSS", EnemyType::BOSS},
                                                           {"DEVIL", EnemyType::DEVIL},
                                                           {"DIDIV", EnemyType::DIDIV}};
    const std::string type = j.String("Type", "BASE");
    // The spelling must match exactly: "boss" is reported and stays BASE.
    if (const auto it = types.find(type); it != types.end()) data.Type = it->second;
    else j["Type"].Error("is not an enemy type; BASE is used");
    data.PhaseCount = j.Int("PhaseCount", 1, 1, MaxPhases);
    data.IsBoss = j.Bool("IsBoss", false);
    data.enemyName = j.String("enemyName", "");
    data.piecePrefab = j.String("piecePrefab", "");
    for (const auto& [key, value] : j["Authored"].Members()) {
        const std::string path = value.AsString("");
        // Empty paths are left out, so lookups treat them like fields that were never authored.
        if (!path.empty()) data.Authored[key] = path;
    }
    // A list gets its key with its first usable value, so one holding only empty strings does not
    // appear in the map.
    for (const auto& [key, list] : j["AuthoredLists"].Members())
        for (const engine::ContentReader& item : list.Elements())
            if (const std::string value = item.AsString(""); !value.empty()) data.AuthoredLists[key].push_back(value);
    out = std::move(data);
    return true;
}
