#include "game/content/WallTemplates.h"

#include <algorithm>
#include <filesystem>

#include <glm/gtc/quaternion.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/utility/Rotate.h"

namespace {

constexpr float kBounciness = 0.9f;  // 0..1, as the board's own ring
constexpr float kSmallest = 0.001f;  // units: the thinnest wall
constexpr float kLargest = 10.0f;    // units: far past the board's edge

int LayerOf(const char* name) {
    const int layer = engine::Layers::NameToLayer(name);
    return layer < 0 ? 0 : layer;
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
        WallSet set;
        if (WallTemplates::Read(engine::ContentReader::OpenFile(file), set))
            WallTemplates::RegisterSet(folder + "/" + file.stem().string(), set);
    }
}

}  // namespace

bool WallTemplates::Read(const engine::ContentReader& file, WallSet& out) {
    if (!file.Loaded()) return false;
    const engine::ContentReader walls = file["Walls"];
    if (!walls.IsArray()) {
        walls.Error("is not a list of walls; the wall set is left out");
        return false;
    }
    WallSet set;
    set.Height = file.Float("Height", set.Height, kSmallest, kLargest);
    set.Color = file.Color("Color", set.Color);
    if (const engine::ContentReader spin = file["Spin"]; spin.Exists()) {
        if (spin.IsArray() && spin.Elements().size() == 3)
            set.Spin = glm::vec3(spin[0].AsFloat(0.0f), spin[1].AsFloat(0.0f), spin[2].AsFloat(0.0f));
        else spin.Error("is not three turn rates; the set does not turn");
    }
    for (const engine::ContentReader& w : walls.Elements()) {
        WallPiece piece;
        const engine::ContentReader at = w["At"];
        if (!at.IsArray() || at.Elements().size() != 2) {
            at.Error("is not a spot on the board (x, z); the wall is left out");
            continue;
        }
        piece.At = glm::vec2(at[0].AsFloat(0.0f, -kLargest, kLargest), at[1].AsFloat(0.0f, -kLargest, kLargest));
        const std::string shape = w.String("Shape", "");
        if (shape == "Box") {
            piece.Kind = WallPiece::Shape::BOX;
            const engine::ContentReader size = w["Size"];
            if (!size.IsArray() || size.Elements().size() != 2) {
                size.Error("is not a length and a thickness; the wall is left out");
                continue;
            }
            piece.Size = glm::vec2(size[0].AsFloat(piece.Size.x, kSmallest, kLargest),
                                   size[1].AsFloat(piece.Size.y, kSmallest, kLargest));
            piece.Angle = w.Float("Angle", 0.0f);
        } else if (shape == "Peg") {
            piece.Kind = WallPiece::Shape::PEG;
            piece.Radius = w.Float("Radius", piece.Radius, kSmallest, kLargest);
        } else {
            w["Shape"].Error("is not a wall shape (Box or Peg); the wall is left out");
            continue;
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
