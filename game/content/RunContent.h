#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/EnemyTemplate.h"
#include "game/progression/CampaignLevel.h"

class Enemy;

// What an enemy template's fields hold: its authored data, and an enemy of its class made from that data but never
// placed or initialised, which answers the questions asked before the encounter (its name and description, its
// phase count, its traits).
struct EnemyTemplateFields {
    EnemyTemplate Data;
    std::shared_ptr<::Enemy> Template;
};

// What a campaign template's fields hold: its levels as authored.
struct CampaignTemplateFields {
    std::vector<Level> Levels;
};

// Registers the run's templates from the content folder: the enemies under "Prefabs/Enemies/" (class and phase
// count), the campaigns under "Prefabs/CampaignLevels/" (levels, encounters, goals) and the floating number.
// Safe to call more than once.
namespace RunContent {

void RegisterTemplates();

// An enemy template of a registered enemy class; false (and an error in the log) for a class no enemy registered or
// a template without phases.
bool RegisterEnemyTemplate(const std::string& path, const EnemyTemplate& data);
// A campaign template; refused with a clear error when an encounter's enemy template is unknown or has fewer
// goals than phases.
// levelNumber and className ("CampaignLevel" or one of its subclasses) come from the campaign file; an unknown
// class is logged and the plain one is used.
bool RegisterCampaignTemplate(const std::string& path, std::vector<Level> levels, int levelNumber = 1,
                              std::string className = "CampaignLevel");

// The never-placed enemy of a template, or none.
Enemy* TemplateEnemy(const std::string& path);
// Why a campaign cannot be played (empty when it can).
std::string CheckCampaign(const std::vector<Level>& levels);

}  // namespace RunContent
