#include "game/content/RunContent.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/platform/Content.h"
#include "engine/core/ClassRegistry.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/PointNumber.h"

namespace {

std::vector<std::filesystem::path> JsonFiles(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = std::filesystem::path(engine::Content::Root()) / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

namespace RunContent {

bool RegisterEnemyTemplate(const std::string& path, const EnemyTemplate& data) {
    if (!engine::ClassRegistry<Enemy>::Has(data.ClassName)) {
        engine::Log::Error("Enemy template " + path + " names an unknown enemy class: " + data.ClassName);
        return false;
    }
    if (data.PhaseCount < 1) {
        engine::Log::Error("Enemy template " + path + " has no phases.");
        return false;
    }
    std::shared_ptr<Enemy> answering(engine::ClassRegistry<Enemy>::Create(data.ClassName));
    answering->ApplyTemplate(data);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    engine::Templates::Register(
        path,
        [name, data](engine::Transform* parent) -> engine::GameObject* {
            engine::Scene* scene = engine::Scene::Current();
            if (!scene) return nullptr;
            std::unique_ptr<Enemy> enemy = engine::ClassRegistry<Enemy>::Create(data.ClassName);
            if (!enemy) return nullptr;
            enemy->ApplyTemplate(data);
            engine::GameObject* object = scene->CreateObject(name, parent);
            object->AddComponent(std::move(enemy));
            return object;
        },
        EnemyTemplateFields{data, std::move(answering)});
    return true;
}

bool ParseEnemyTemplate(const std::string& text, const std::string& file, EnemyTemplate& out) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const auto fail = [&file](const std::string& why) {
        engine::Log::Error("Enemy template " + file + " could not be read: " + why);
        return false;
    };
    if (j.is_discarded() || !j.is_object()) return fail("it is not a JSON object");
    if (!j.contains("Class") || !j.at("Class").is_string()) return fail("\"Class\" is not a class name");
    EnemyTemplate data;
    data.ClassName = j.at("Class").get<std::string>();
    static const std::map<std::string, EnemyType> types = {{"BASE", EnemyType::BASE},
                                                           {"CHALLENGE", EnemyType::CHALLENGE},
                                                           {"BOSS", EnemyType::BOSS},
                                                           {"DEVIL", EnemyType::DEVIL},
                                                           {"DIDIV", EnemyType::DIDIV}};
    if (j.contains("Type")) {
        const auto it = j.at("Type").is_string() ? types.find(j.at("Type").get<std::string>()) : types.end();
        if (it == types.end()) return fail("\"Type\" is not an enemy type");
        data.Type = it->second;
    }
    if (j.contains("PhaseCount")) {
        if (!j.at("PhaseCount").is_number_integer()) return fail("\"PhaseCount\" is not a whole number");
        data.PhaseCount = j.at("PhaseCount").get<int>();
    }
    if (j.contains("IsBoss")) {
        if (!j.at("IsBoss").is_boolean()) return fail("\"IsBoss\" is not true or false");
        data.IsBoss = j.at("IsBoss").get<bool>();
    }
    for (const char* key : {"enemyName", "piecePrefab"}) {
        if (!j.contains(key)) continue;
        if (!j.at(key).is_string()) return fail(std::string("\"") + key + "\" is not text");
        (std::string(key) == "enemyName" ? data.enemyName : data.piecePrefab) = j.at(key).get<std::string>();
    }
    if (j.contains("Authored")) {
        if (!j.at("Authored").is_object()) return fail("\"Authored\" is not a table of names");
        for (const auto& [key, value] : j.at("Authored").items()) {
            if (!value.is_string()) return fail("\"Authored\"." + key + " is not text");
            data.Authored[key] = value.get<std::string>();
        }
    }
    out = std::move(data);
    return true;
}

Enemy* TemplateEnemy(const std::string& path) {
    const auto* fields = engine::Templates::Fields<EnemyTemplateFields>(path);
    return fields ? fields->Template.get() : nullptr;
}

std::string CheckCampaign(const std::vector<Level>& levels) {
    if (levels.empty()) return "it has no levels";
    for (std::size_t l = 0; l < levels.size(); ++l) {
        if (levels[l].Encounters.empty()) return "level " + std::to_string(l + 1) + " has no encounters";
        for (std::size_t e = 0; e < levels[l].Encounters.size(); ++e) {
            const EnemyEncounter& encounter = levels[l].Encounters[e];
            const std::string where = "level " + std::to_string(l + 1) + ", encounter " + std::to_string(e + 1);
            const Enemy* enemy = TemplateEnemy(encounter.Enemy);
            if (!enemy) return where + " names an unknown enemy template \"" + encounter.Enemy + "\"";
            if (int(encounter.ScoreToAttain.size()) < enemy->PhaseCount)
                return where + " has " + std::to_string(encounter.ScoreToAttain.size()) + " goals for " +
                       std::to_string(enemy->PhaseCount) + " phases";
        }
    }
    return "";
}

bool RegisterCampaignTemplate(const std::string& path, std::vector<Level> levels) {
    const std::string fault = CheckCampaign(levels);
    if (!fault.empty()) {
        engine::Log::Error("Campaign " + path + " is refused: " + fault + ".");
        return false;
    }
    const std::string name = path.substr(path.find_last_of('/') + 1);
    engine::Templates::Register(
        path,
        [name, levels](engine::Transform* parent) -> engine::GameObject* {
            engine::Scene* scene = engine::Scene::Current();
            if (!scene) return nullptr;
            engine::GameObject* object = scene->CreateObject(name, parent);
            object->AddComponent<CampaignLevel>()->Levels = levels;
            return object;
        },
        CampaignTemplateFields{levels});
    return true;
}

void RegisterTemplates() {
    // Enemies first: a campaign is checked against its enemies' phase counts.
    for (const auto& file : JsonFiles("Prefabs/Enemies")) {
        const std::string path = "Prefabs/Enemies/" + file.stem().string();
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EnemyTemplate data;
        if (ParseEnemyTemplate(text, file.string(), data)) RegisterEnemyTemplate(path, data);
    }
    for (const auto& file : JsonFiles("Prefabs/CampaignLevels")) {
        const std::string path = std::string(CampaignLevel::TemplateFolder) + file.stem().string();
        try {
            std::ifstream in(file);
            const nlohmann::json j = nlohmann::json::parse(in);
            std::vector<Level> levels;
            for (const auto& jl : j.at("Levels")) {
                Level level;
                if (!ParseGameLevel(jl.at("LevelType").get<std::string>(), level.LevelType))
                    throw std::runtime_error("unknown level type " + jl.at("LevelType").get<std::string>());
                for (const auto& je : jl.at("Encounters")) {
                    EnemyEncounter encounter;
                    encounter.Enemy = je.at("Enemy").get<std::string>();
                    for (const auto& goal : je.at("ScoreToAttain")) encounter.ScoreToAttain.push_back(goal.get<std::int64_t>());
                    level.Encounters.push_back(std::move(encounter));
                }
                levels.push_back(std::move(level));
            }
            RegisterCampaignTemplate(path, std::move(levels));
        } catch (const std::exception& e) {
            engine::Log::Error("Campaign " + file.string() + " could not be read: " + e.what());
        }
    }
    engine::Templates::Register("Prefabs/PointNumber", [](engine::Transform* parent) -> engine::GameObject* {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        engine::GameObject* object = scene->CreateObject("PointNumber", parent);
        object->AddComponent<PointNumber>();
        return object;
    });
}

}  // namespace RunContent
