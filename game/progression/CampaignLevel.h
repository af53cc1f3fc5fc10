#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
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

// The campaign object of a gamemode, made from "Prefabs/CampaignLevels/" + the gamemode's identifier, and the
// player's own thoughts as each layer begins. A campaign file may name one of the classes below as its "Class".
class CampaignLevel : public engine::Component {
public:
    static constexpr const char* TemplateFolder = "Prefabs/CampaignLevels/";
    // A level's welcome lines: "<LEVEL>" (one shown at random) and, for the layers that greet a first visit with
    // a line of their own, "<LEVEL>-First" (shown and clicked away).
    static constexpr const char* WelcomeFolder = "Dialogue/Welcome/";
    static constexpr const char* Speaker = "Inner Thoughts";
    static constexpr const char* EnteredSlothKey = "EnteredSloth";
    static constexpr const char* GreedDialoguePurchasedKey = "GreedDialoguePurchased";
    static constexpr float FixedLineExpireTime = 7.0f;  // seconds; the fixed line also waits for a click

    std::vector<Level> Levels;
    int LevelNumber = 1;  // which campaign this is; some Lords greet the later ones differently

    using Registry = engine::ClassRegistry<CampaignLevel>;

    // Shows the layer's welcome and ends when it has gone; a layer without one waits one more frame.
    virtual engine::Routine WelcomeMessage(GameLevel level);

    // Which welcome a layer gets: "" for none, else the conversation's resource path and whether it is the fixed
    // line (clicked away) rather than one line at random.
    struct Welcome {
        std::string resource;
        bool fixed = false;
    };
    static Welcome WelcomeFor(GameLevel level);
};
