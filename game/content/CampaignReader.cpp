/*
 * Turns the parsed campaign file into levels in their authored order. An unusable entry is logged
 * and skipped on its own, so its neighbours are still read.
 */
#include "game/content/CampaignReader.h"

std::vector<Level> CampaignReader::Read(const engine::ContentReader& file) {
    std::vector<Level> levels;
    const engine::ContentReader list = file["Levels"];
    // A file that did not load gets no further message here.
    if (!list.Exists() && file.Loaded()) list.Error("is missing; the campaign has no levels");
    for (const auto& entry : list.Elements()) {
        Level level;
        const engine::ContentReader type = entry["LevelType"];
        const std::string name = type.AsString("");
        if (!type.IsString() || !ParseGameLevel(name, level.LevelType)) {
            type.Error("is not a level type (\"" + name + "\"); the level is left out");
            continue;
        }
        for (const auto& e : entry["Encounters"].Elements()) {
            EnemyEncounter encounter;
            const engine::ContentReader enemy = e["Enemy"];
            encounter.Enemy = enemy.AsString("");
            if (encounter.Enemy.empty()) {
                enemy.Error("names no enemy template; the encounter is left out");
                continue;
            }
            for (const auto& goal : e["ScoreToAttain"].Elements()) {
                // The fallback 0 lies below the smallest allowed goal, so the next line can tell a
                // bad entry from a real one: [500, -3, 900] leaves 500 and 900.
                const std::int64_t g = goal.AsLong(0, 1, MAX_GOAL);
                if (g > 0) encounter.ScoreToAttain.push_back(g);
            }
            level.Encounters.push_back(std::move(encounter));
        }
        levels.push_back(std::move(level));
    }
    return levels;
}
