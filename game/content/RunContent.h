#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/progression/CampaignLevel.h"

class Enemy;

// What an enemy template's fields hold: an enemy of its class that is never placed, for type tests, names and
// phase counts read before the encounter.
struct EnemyTemplateFields {
    std::shared_ptr<::Enemy> Prototype;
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

// An enemy template of a known enemy class ("BaseEnemy", "ChallengeEnemy", "WallEnemy", "DevilEnemy"); false
// (and an error in the log) for any other class.
bool RegisterEnemyTemplate(const std::string& path, const std::string& className, int phaseCount);
// A campaign template; refused with a clear error when an encounter's enemy template is unknown or has fewer
// goals than phases.
bool RegisterCampaignTemplate(const std::string& path, std::vector<Level> levels);

// The never-placed enemy of a template, or none.
Enemy* TemplateEnemy(const std::string& path);
// Why a campaign cannot be played (empty when it can).
std::string CheckCampaign(const std::vector<Level>& levels);

}  // namespace RunContent
