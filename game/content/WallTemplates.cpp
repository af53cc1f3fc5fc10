#include "game/content/WallTemplates.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/platform/Content.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/utility/Rotate.h"

namespace {

using Json = nlohmann::json;

constexpr float kBounciness = 0.9f;  // 0..1, as the board's own ring

int LayerOf(const char* name) {
    const int layer = engine::Layers::NameToLayer(name);
    return layer < 0 ? 0 : layer;
}

bool ReadNumbers(const Json& j, std::size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

engine::GameObject* BuildWall(engine::Scene& scene, engine::Transform* parent, const WallPiece& piece,
                              const WallSet& set, const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* go = scene.CreateObject(piece.Kind == WallPiece::Shape::BOX ? "Wall" : "Peg", parent);
    go->tag = "Wall";
    go->transform().SetLocalPosition(glm::vec3(piece.At.x, 0.0f, piece.At.y));
    engine::GameObject* look = scene.CreateObject("Look", &go->transform());
    if (piece.Kind == WallPiece::Shape::BOX) {
        // A straight wall bounces pieces as the board's ring does; pegs deflect them at random.
        go->layer = LayerOf("BoardWall");
        go->transform().SetLocalRotation(glm::angleAxis(glm::radians(piece.Angle), glm::vec3(0.0f, 1.0f, 0.0f)));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(piece.Size.x, set.Height, piece.Size.y));
        box->SetCenter(glm::vec3(0.0f, 0.5f * set.Height, 0.0f));
        box->SetFriction(0.0f);
        box->SetBounciness(kBounciness);
        look->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f * set.Height, 0.0f));
        look->transform().SetLocalScale(glm::vec3(piece.Size.x, set.Height, piece.Size.y));
        look->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), material);
    } else {
        go->layer = LayerOf("Wall");
        auto* peg = go->AddComponent<engine::CylinderCollider>();
        peg->SetRadius(piece.Radius);
        peg->SetHeight(set.Height);
        peg->SetCenter(glm::vec3(0.0f, 0.5f * set.Height, 0.0f));
        peg->SetBounciness(kBounciness);
        look->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f * set.Height, 0.0f));
        look->transform().SetLocalScale(glm::vec3(2.0f * piece.Radius, set.Height, 2.0f * piece.Radius));
        look->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(), material);
    }
    return go;
}

engine::GameObject* BuildSet(const std::string& name, const WallSet& set, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject(name, parent);
    engine::Transform* holder = &root->transform();
    if (set.Spin != glm::vec3(0.0f)) {
        // The walls ride on a turning parent; whoever places the set decides when it turns.
        engine::GameObject* spinner = scene->CreateObject("Spinner", holder);
        spinner->AddComponent<Brackenfold::Utility::Rotate>()->SetRotation(set.Spin);
        holder = &spinner->transform();
    }
    auto material = std::make_shared<engine::Material>(engine::Shading::LIT, set.Color);
    for (const WallPiece& piece : set.Walls) BuildWall(*scene, holder, piece, set, material);
    return root;
}

void RegisterFolder(const std::string& folder) {
    const std::filesystem::path dir = std::filesystem::path(engine::Content::Root()) / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WallSet set;
        if (WallTemplates::Parse(text, file.string(), set))
            WallTemplates::RegisterSet(folder + "/" + file.stem().string(), set);
    }
}

}  // namespace

bool WallTemplates::Parse(const std::string& text, const std::string& file, WallSet& out) {
    const auto fail = [&file](const std::string& why) {
        engine::Log::Error("Wall set " + file + " could not be read: " + why);
        return false;
    };
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("it is not a JSON object");
    WallSet set;
    if (j.contains("Height")) {
        if (!j.at("Height").is_number() || j.at("Height").get<float>() <= 0.0f)
            return fail("\"Height\" is not a length above 0");
        set.Height = j.at("Height").get<float>();
    }
    if (j.contains("Color") && !ReadNumbers(j.at("Color"), 4, &set.Color.x)) return fail("\"Color\" is not four numbers");
    if (j.contains("Spin") && !ReadNumbers(j.at("Spin"), 3, &set.Spin.x)) return fail("\"Spin\" is not three numbers");
    if (!j.contains("Walls") || !j.at("Walls").is_array()) return fail("\"Walls\" is not a list");
    for (std::size_t i = 0; i < j.at("Walls").size(); ++i) {
        const Json& w = j.at("Walls")[i];
        const std::string where = "wall " + std::to_string(i + 1);
        if (!w.is_object() || !w.contains("Shape") || !w.at("Shape").is_string())
            return fail(where + " has no \"Shape\"");
        WallPiece piece;
        const std::string shape = w.at("Shape").get<std::string>();
        if (!w.contains("At") || !ReadNumbers(w.at("At"), 2, &piece.At.x)) return fail(where + ": \"At\" is not two numbers");
        if (shape == "Box") {
            piece.Kind = WallPiece::Shape::BOX;
            if (!w.contains("Size") || !ReadNumbers(w.at("Size"), 2, &piece.Size.x) || piece.Size.x <= 0.0f ||
                piece.Size.y <= 0.0f)
                return fail(where + ": \"Size\" is not two lengths above 0");
            if (w.contains("Angle")) {
                if (!w.at("Angle").is_number()) return fail(where + ": \"Angle\" is not a number");
                piece.Angle = w.at("Angle").get<float>();
            }
        } else if (shape == "Peg") {
            piece.Kind = WallPiece::Shape::PEG;
            if (w.contains("Radius")) {
                if (!w.at("Radius").is_number() || w.at("Radius").get<float>() <= 0.0f)
                    return fail(where + ": \"Radius\" is not a length above 0");
                piece.Radius = w.at("Radius").get<float>();
            }
        } else {
            return fail(where + ": unknown shape " + shape);
        }
        set.Walls.push_back(piece);
    }
    out = std::move(set);
    return true;
}

void WallTemplates::RegisterSet(const std::string& path, const WallSet& set) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    engine::Templates::Register(path, [name, set](engine::Transform* parent) { return BuildSet(name, set, parent); });
}

void WallTemplates::Register() {
    RegisterFolder(EncounterFolder);
    RegisterFolder(UtilityFolder);
}
