/*
 * Turns the enemy and campaign JSON files into templates, each pairing a builder that makes a new
 * object per call with fields that can be read without building anything. Enemies go in first,
 * because the campaign check finds each encounter's enemy through those fields and compares its
 * phase count with the encounter's goals. An entry that fails its checks is skipped and the loop
 * goes on to the next file. The two floating-text templates share one helper and differ in canvas
 * size and component.
 */
#include "game/content/RunContent.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/platform/Content.h"
#include "engine/core/ClassRegistry.h"
#include "engine/platform/ContentReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/CampaignReader.h"
#include "game/content/EnemyPropTemplates.h"
#include "game/presentation/LookAtCamera.h"
#include "game/presentation/PointNumber.h"
#include "game/presentation/StatusText.h"
#include "game/enemies/Enemy.h"

namespace {

// World units per canvas unit of the floating numbers and texts: a Souls number (font size 330) stands about a
// quarter of a unit tall, about the size of a disc.
constexpr float PointNumberWorldScale = 0.0008f;
// At the shared canvas scale this is 260 * 0.0008, about 0.21 world units.
constexpr float StatusTextFontSize = 260.0f;  // canvas units

// A small world canvas that faces the camera, with one bold label over the whole of it (`size` in canvas units).
engine::GameObject* FloatingText(const char* name, engine::Transform* parent, glm::vec2 size, engine::Label*& label) {
    engine::Scene* scene = engine::Scene::Current();
    // `label` is left untouched on this path, so a caller must test the returned object before
    // using the label.
    if (!scene) return nullptr;
    engine::GameObject* object = scene->CreateObject(name, parent);
    // The scale shrinks the whole canvas: 1600 by 900 canvas units become 1.28 by 0.72 world
    // units.
    object->transform().SetLocalScale(glm::vec3(PointNumberWorldScale));
    object->AddComponent<engine::RectTransform>()->sizeDelta = size;
    object->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WORLD_SPACE;
    object->AddComponent<LookAtCamera>();
    engine::GameObject* text = scene->CreateObject("Text", &object->transform());
    text->AddComponent<engine::RectTransform>()->Stretch();
    label = text->AddComponent<engine::Label>();
    label->fontStyle = engine::FontStyle::BOLD;
    return object;
}

}  // namespace

namespace RunContent {

// Both checks run before anything is registered, so a false return means this call added no
// template.
bool RegisterEnemyTemplate(const std::string& path, const EnemyTemplate& data) {
    if (!engine::ClassRegistry<Enemy>::Has(data.ClassName)) {
        engine::Log::Error("Enemy template " + path + " names an unknown enemy class: " + data.ClassName);
        return false;
    }
    if (data.PhaseCount < 1) {
        engine::Log::Error("Enemy template " + path + " has no phases.");
        return false;
    }
    // This instance goes into the template's fields and is shared by everyone who asks about the
    // enemy. The builder below makes a separate one for each object, so play does not change the
    // answers given here.
    std::shared_ptr<Enemy> answering(engine::ClassRegistry<Enemy>::Create(data.ClassName));
    answering->ApplyTemplate(data);
    // The object is named after the last path segment: "Prefabs/Enemies/Foo" gives "Foo". Without
    // a slash, npos + 1 wraps to 0 and the whole path is kept.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // The builder captures the name and data by value because it outlives this call and the
    // caller's references.
    engine::Templates::Register(
        path,
        [name, data](engine::Transform* parent) -> engine::GameObject* {
            engine::Scene* scene = engine::Scene::Current();
            if (!scene) return nullptr;
            std::unique_ptr<Enemy> enemy = engine::ClassRegistry<Enemy>::Create(data.ClassName);
            if (!enemy) return nullptr;
            // The data is applied before the enemy joins an object, so the component is already
            // filled in when it is attached.
            enemy->ApplyTemplate(data);
            engine::GameObject* object = scene->CreateObject(name, parent);
            object->AddComponent(std::move(enemy));
            return object;
        },
        EnemyTemplateFields{data, std::move(answering)});
    return true;
}

// The returned pointer is borrowed: the template's fields own the enemy, so callers must not
// delete it. It is null when the path has no enemy fields.
Enemy* TemplateEnemy(const std::string& path) {
    const auto* fields = engine::Templates::Fields<EnemyTemplateFields>(path);
    return fields ? fields->Template.get() : nullptr;
}

// Stops at the first fault and returns it as a phrase that completes "is refused: ". Levels and
// encounters are counted from 1 in the text. Enemy templates must already be registered, or their
// encounters are reported as unknown.
std::string CheckCampaign(const std::vector<Level>& levels) {
    if (levels.empty()) return "it has no levels";
    for (std::size_t l = 0; l < levels.size(); ++l) {
        if (levels[l].Encounters.empty()) return "level " + std::to_string(l + 1) + " has no encounters";
        for (std::size_t e = 0; e < levels[l].Encounters.size(); ++e) {
            const EnemyEncounter& encounter = levels[l].Encounters[e];
            const std::string where = "level " + std::to_string(l + 1) + ", encounter " + std::to_string(e + 1);
            const Enemy* enemy = TemplateEnemy(encounter.Enemy);
            if (!enemy) return where + " names an unknown enemy template \"" + encounter.Enemy + "\"";
            // Each phase needs its own goal: 2 goals for 3 phases is a fault, while 4 goals for 3
            // phases passes. The cast keeps the comparison signed.
            if (int(encounter.ScoreToAttain.size()) < enemy->PhaseCount)
                return where + " has " + std::to_string(encounter.ScoreToAttain.size()) + " goals for " +
                       std::to_string(enemy->PhaseCount) + " phases";
        }
    }
    return "";
}

// An unknown class only costs the campaign its special behaviour, so it falls back to the plain
// one, whereas a fault in the levels refuses the campaign altogether.
bool RegisterCampaignTemplate(const std::string& path, std::vector<Level> levels, int levelNumber,
                              std::string className) {
    if (!CampaignLevel::Registry::Has(className)) {
        engine::Log::Error("Campaign " + path + " names an unknown class \"" + className + "\"; it plays as a plain one.");
        className = "CampaignLevel";
    }
    const std::string fault = CheckCampaign(levels);
    if (!fault.empty()) {
        engine::Log::Error("Campaign " + path + " is refused: " + fault + ".");
        return false;
    }
    const std::string name = path.substr(path.find_last_of('/') + 1);
    engine::Templates::Register(
        path,
        [name, levels, levelNumber, className](engine::Transform* parent) -> engine::GameObject* {
            engine::Scene* scene = engine::Scene::Current();
            if (!scene) return nullptr;
            std::unique_ptr<CampaignLevel> made = CampaignLevel::Registry::Create(className);
            if (!made) return nullptr;
            // Each build copies the level list out of the builder, so a campaign that changes its
            // own list leaves the template's as authored.
            made->Levels = levels;
            made->LevelNumber = levelNumber;
            engine::GameObject* object = scene->CreateObject(name, parent);
            object->AddComponent(std::move(made));
            return object;
        },
        CampaignTemplateFields{levels});
    return true;
}

void RegisterTemplates() {
    EnemyPropTemplates::Register();
    // Enemies first: a campaign is checked against its enemies' phase counts.
    for (const auto& file : engine::Content::JsonFiles("Prefabs/Enemies")) {
        // The file name without its extension ends the path, so "foo.json" is registered as
        // "Prefabs/Enemies/foo", which is the form an encounter must use to name its enemy.
        const std::string path = "Prefabs/Enemies/" + file.stem().string();
        const engine::ContentReader j = engine::ContentReader::OpenFile(file);
        if (!j.Loaded()) continue;
        EnemyTemplate data;
        if (EnemyTemplate::Read(j, data)) RegisterEnemyTemplate(path, data);
    }
    for (const auto& file : engine::Content::JsonFiles("Prefabs/CampaignLevels")) {
        const std::string path = std::string(CampaignLevel::TemplateFolder) + file.stem().string();
        const engine::ContentReader j = engine::ContentReader::OpenFile(file);
        if (!j.Loaded()) continue;
        // The result is not needed here: a refused campaign has already been logged, and the loop
        // carries on. A file without these two keys plays as level number 1 of the plain class.
        RegisterCampaignTemplate(path, CampaignReader::Read(j), j.Int("LevelNumber", 1),
                                 j.String("Class", "CampaignLevel"));
    }
    engine::Templates::Register("Prefabs/PointNumber", [](engine::Transform* parent) -> engine::GameObject* {
        engine::Label* label = nullptr;
        engine::GameObject* object = FloatingText("PointNumber", parent, glm::vec2(1600.0f, 900.0f), label);
        if (object) object->AddComponent<PointNumber>()->text = label;
        return object;
    });
    engine::Templates::Register("Prefabs/StatusText", [](engine::Transform* parent) -> engine::GameObject* {
        engine::Label* label = nullptr;
        engine::GameObject* object = FloatingText("StatusText", parent, glm::vec2(1600.0f, 500.0f), label);
        // Without a scene the label is still null, so this return has to come before the font size
        // is set.
        if (!object) return nullptr;
        label->fontSize = StatusTextFontSize;
        object->AddComponent<StatusText>()->text = label;
        return object;
    });
}

}  // namespace RunContent
