/*
 * Turns wall sets into templates and builds them as scene objects. Register scans two folders,
 * reads their files into sets and passes these to RegisterSet, whose stored function later calls
 * Build; BuildSet takes the same route at once, without registering. Build makes the root and, for
 * a spinning set, a turning parent, then has BuildWall add the walls.
 */
#include "game/content/WallTemplates.h"

#include <algorithm>
#include <filesystem>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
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
#include "game/content/TemplateParts.h"
#include "game/presentation/utility/Rotate.h"

namespace {

constexpr float kBounciness = 0.9f;  // 0..1, as the board's own ring

using TemplateParts::Layer;

// The board's (x, z) spot becomes x and z here, with y up. The collider sits on the wall's own
// object and the mesh on a child, so stretching the mesh does not scale the collider, whose size
// is given in units.
engine::GameObject* BuildWall(engine::Scene& scene, engine::Transform* parent, const WallPiece& piece,
                              const WallSet& set, const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* go = scene.CreateObject(piece.Kind == WallPiece::Shape::BOX ? "Wall" : "Peg", parent);
    go->tag = "Wall";
    go->transform().SetLocalPosition(glm::vec3(piece.At.x, 0.0f, piece.At.y));
    engine::GameObject* look = scene.CreateObject("Look", &go->transform());
    if (piece.Kind == WallPiece::Shape::BOX) {
        // A straight wall bounces pieces as the board's ring does; pegs deflect them at random.
        go->layer = Layer("BoardWall");
        // The turn goes on the parent, so collider and mesh stay aligned. At 90 degrees a wall's
        // length runs along z instead of x. Pegs are round and need none.
        go->transform().SetLocalRotation(glm::angleAxis(glm::radians(piece.Angle), glm::vec3(0.0f, 1.0f, 0.0f)));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(piece.Size.x, set.Height, piece.Size.y));
        // Half the height up, so the wall stands on the plane with its foot at 0.
        box->SetCenter(glm::vec3(0.0f, 0.5f * set.Height, 0.0f));
        box->SetFriction(0.0f);
        box->SetBounciness(kBounciness);
        look->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f * set.Height, 0.0f));
        look->transform().SetLocalScale(glm::vec3(piece.Size.x, set.Height, piece.Size.y));
        look->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), material);
    } else {
        go->layer = Layer("Wall");
        auto* peg = go->AddComponent<engine::CylinderCollider>();
        peg->SetRadius(piece.Radius);
        peg->SetHeight(set.Height);
        peg->SetCenter(glm::vec3(0.0f, 0.5f * set.Height, 0.0f));
        peg->SetBounciness(kBounciness);
        look->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f * set.Height, 0.0f));
        // The cylinder mesh is one unit across, so a radius of 0.06 needs a scale of 0.12 to match
        // the collider.
        look->transform().SetLocalScale(glm::vec3(2.0f * piece.Radius, set.Height, 2.0f * piece.Radius));
        look->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(), material);
    }
    return go;
}

engine::GameObject* Build(const std::string& name, const WallSet& set, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject(name, parent);
    engine::Transform* holder = &root->transform();
    // One rate other than zero is enough for a spinner; otherwise the walls hang directly on the
    // root.
    if (set.Spin != glm::vec3(0.0f)) {
        // The walls ride on a turning parent; whoever places the set decides when it turns.
        engine::GameObject* spinner = scene->CreateObject("Spinner", holder);
        spinner->AddComponent<Brackenfold::Utility::Rotate>()->SetRotation(set.Spin);
        holder = &spinner->transform();
    }
    // One material for the whole set: changing its colour later recolours all of its walls
    // together.
    auto material = std::make_shared<engine::Material>(engine::Shading::LIT, set.Color);
    for (const WallPiece& piece : set.Walls) BuildWall(*scene, holder, piece, set, material);
    return root;
}

void RegisterFolder(const std::string& folder) {
    const std::filesystem::path dir = std::filesystem::path(engine::Content::Root()) / folder;
    std::error_code ec;
    // The overload with an error code reports a missing folder as false instead of throwing, so a
    // folder that does not exist simply adds no templates.
    if (!std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the order of registration and of logged errors
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        WallSet set;
        // A file that fails to read is passed over and the rest still register. The path drops the
        // extension: "Ring.json" becomes the folder plus "/Ring".
        if (WallSet::Read(engine::ContentReader::OpenFile(file), set))
            WallTemplates::RegisterSet(folder + "/" + file.stem().string(), set);
    }
}

}  // namespace

void WallTemplates::RegisterSet(const std::string& path, const WallSet& set) {
    // Takes what follows the last slash, so "Walls/Ring" gives "Ring". Without a slash the search
    // returns npos, and adding 1 wraps it to 0, which keeps the whole path.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // The set is captured by value, because the caller's may be gone when the template is built,
    // as the loop's local above is.
    engine::Templates::Register(path, [name, set](engine::Transform* parent) { return Build(name, set, parent); });
}

engine::GameObject* WallTemplates::BuildSet(const std::string& name, const WallSet& set, engine::Transform* parent) {
    return Build(name, set, parent);
}

// Files are read here and not at build time, so an edited file takes effect when it is registered
// again.
void WallTemplates::Register() {
    RegisterFolder(EncounterFolder);
    RegisterFolder(UtilityFolder);
}
