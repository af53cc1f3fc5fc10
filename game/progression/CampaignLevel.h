#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/GameLevel.h"

// One encounter of a level: the enemy's template and the goal of each of its phases.
struct EnemyEncounter {
    std::string Enemy;                      // template path of the enemy's object
    std::vector<std::int64_t> ScoreToAttain;  // the goal of each phase, phase 1 first
};

// One level of the campaign.
struct Level {
    GameLevel LevelType = GameLevel::NONE;
    std::vector<EnemyEncounter> Encounters;
};

// The campaign object of a gamemode, made from "Prefabs/CampaignLevels/" + the gamemode's identifier.
class CampaignLevel : public engine::Component {
public:
    static constexpr const char* TemplateFolder = "Prefabs/CampaignLevels/";
    // A level's welcome lines are the conversation named after the level's type in this folder.
    static constexpr const char* WelcomeFolder = "Dialogue/Welcome/";

    std::vector<Level> Levels;
    // Shows the level's welcome lines through the dialogue box and ends when the box has closed; ends at once
    // for a level without any.
    engine::Routine WelcomeMessage(GameLevel level);
};
