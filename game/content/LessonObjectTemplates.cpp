/*
 * Each data file in the folder is read once, when Register runs, and becomes a builder stored
 * under the file's path without its extension. The "Kind" field picks the reader: one fills a
 * bottle's look, the other a wall set with optional piece spots. Builders own copies of what was
 * read, so later instances never touch the file again, and an edited file has no effect until
 * Register runs once more. Objects are made in whichever scene is current when the builder is
 * called.
 */
#include "game/content/LessonObjectTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/LessonPieces.h"
#include "game/content/WallSet.h"
#include "game/content/WallTemplates.h"

namespace {

constexpr float kBounciness = 0.9f;  // 0..1, as the walls'

// These values double as the fallbacks RegisterBottle hands to the reader, so a bottle file may
// give just the fields it changes.
struct BottleLook {
    float length = 0.36f;     // units, base to mouth
    float radius = 0.045f;    // units, of the body
    float height = 0.1f;      // units, of the box that pieces strike
    glm::vec4 color{0.3f, 0.6f, 0.35f, 1.0f};
    std::string animator = "Animators/Bottle";
};

// Returns null when no scene is current, so callers must allow for that. The root holds the
// collider and animator; the drawn parts hang under "Look", which can turn without turning the
// box.
engine::GameObject* BuildBottle(const BottleLook& look, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("Bottle", parent);
    // The bottle itself is the wall that pieces strike, so a contact names it.
    root->tag = "Wall";
    const int layer = engine::Layers::NameToLayer("BoardWall");
    // NameToLayer gives a negative number for an unknown name, which is no valid layer, so the
    // bottle then falls back to layer 0.
    root->layer = layer < 0 ? 0 : layer;
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(2.0f * look.radius, look.height, look.length));
    // Raised by half its height, the box stands on the root's plane instead of being sunk halfway
    // into it.
    box->SetCenter(glm::vec3(0.0f, 0.5f * look.height, 0.0f));
    box->SetFriction(0.0f);
    box->SetBounciness(kBounciness);

    // The look turns on its own, lying along the bottle's z with the mouth forward.
    engine::GameObject* spin = scene->CreateObject("Look", &root->transform());
    // Lifted by the body's radius, the glass rests on the board, and the look's pivot lies on the
    // bottle's long axis.
    spin->transform().SetLocalPosition(glm::vec3(0.0f, look.radius, 0.0f));
    auto glass = std::make_shared<engine::Material>(engine::Shading::LIT, look.color);
    // The cylinder's axis is its y; a quarter turn about x lays it along z. Scale applies before
    // this rotation, so a part's length goes in the y scale below.
    const glm::quat lying = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    struct Part {
        const char* name;
        float z, length, radius;
    };
    const float body = 0.62f * look.length;
    const float neck = look.length - body;
    // The parts meet end to end within the length. At 0.36 the body is 0.2232 long, centred at z
    // -0.0684, and reaches from -0.18 to 0.0432; the neck is 0.1368 long, centred at 0.1116, and
    // ends at 0.18.
    const Part parts[] = {{"Body", -0.5f * look.length + 0.5f * body, body, look.radius},
                          {"Neck", 0.5f * look.length - 0.5f * neck, neck, 0.4f * look.radius}};
    for (const Part& part : parts) {
        engine::GameObject* go = scene->CreateObject(part.name, &spin->transform());
        go->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, part.z));
        go->transform().SetLocalRotation(lying);
        go->transform().SetLocalScale(glm::vec3(2.0f * part.radius, part.length, 2.0f * part.radius));
        go->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(), glass);
    }
    auto* animator = root->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorController::Load(look.animator);
    // The bottle is still returned and still works as a wall; the error is logged again for each
    // one built.
    if (!animator->controller) engine::Log::Error("The bottle's animator " + look.animator + " is missing; it will not spin.");
    return root;
}

void RegisterBottle(const std::string& path, const engine::ContentReader& file) {
    BottleLook look;
    look.length = file.Float("Length", look.length, WallSet::Smallest, WallSet::Largest);
    look.radius = file.Float("Radius", look.radius, WallSet::Smallest, WallSet::Largest);
    look.height = file.Float("Height", look.height, WallSet::Smallest, WallSet::Largest);
    look.color = file.Color("Color", look.color);
    look.animator = file.String("Animator", look.animator);
    engine::Templates::Register(path, [look](engine::Transform* parent) { return BuildBottle(look, parent); });
}

void RegisterWalls(const std::string& path, const engine::ContentReader& file) {
    WallSet set;
    // An unreadable set registers nothing under this path.
    if (!WallSet::Read(file, set)) return;
    std::vector<glm::vec3> spots;
    for (const engine::ContentReader& at : file["Pieces"].Elements()) {
        // One bad spot is dropped by itself; the walls and the other spots are kept.
        if (!at.IsArray() || at.Elements().size() != 2) {
            at.Error("is not a spot on the board (x, z); no piece comes there");
            continue;
        }
        spots.emplace_back(at[0].AsFloat(0.0f, -WallSet::Largest, WallSet::Largest), 0.0f,
                           at[1].AsFloat(0.0f, -WallSet::Largest, WallSet::Largest));
    }
    // The last part of the path names the built object: "Prefabs/LessonObjects/Net" gives "Net".
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    engine::Templates::Register(path, [name, set, spots](engine::Transform* parent) -> engine::GameObject* {
        engine::GameObject* root = WallTemplates::BuildSet(name, set, parent);
        // BuildSet may return null, and a set without spots gets no LessonPieces component at all.
        if (root && !spots.empty()) root->AddComponent<LessonPieces>()->spots = spots;
        return root;
    });
}

}  // namespace

void LessonObjectTemplates::Register() {
    for (const auto& file : engine::Content::JsonFiles(Folder)) {
        const std::string path = std::string(Folder) + "/" + file.stem().string();
        const engine::ContentReader j = engine::ContentReader::OpenFile(file);
        if (!j.Loaded()) continue;
        // A file without "Kind" counts as a wall set, so only bottles have to name theirs.
        const std::string kind = j.String("Kind", "Walls");
        if (kind == "Bottle") RegisterBottle(path, j);
        else if (kind == "Walls") RegisterWalls(path, j);
        else j["Kind"].Error("is not a lesson object (Walls or Bottle); it is left out");
    }
}
