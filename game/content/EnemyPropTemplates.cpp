/*
 * Reads the looks of two enemy props once and registers a builder for each, which works from its
 * own copy of the values. Building puts a root object into the current scene under the given
 * parent, with either a visual effect on it or a pixelating disc below it, and gives null when
 * there is no scene.
 */
#include "game/content/EnemyPropTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/ContentReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisualEffect.h"
#include "engine/render/VisualEffectAsset.h"

namespace {

struct Values {
    std::string eatEffect = "VFX/GluttonyEat";
    float planeRadius = 1.35f;           // units: the board and its ring wall
    float planeHeight = 0.3f;            // units above the board, over the pieces and the walls
    glm::vec4 planeTint{1.0f, 0.85f, 0.9f, 1.0f};
    float planeResolution = 300.0f;      // cells across the view before an enemy sets it
    int planeSortingOrder = 4;           // after the board's other see-through things, under the effects drawn on top
};

// Each default is passed as the fallback for its own key, so a partly filled file changes only the
// keys it names.
Values Load() {
    Values v;
    const engine::ContentReader root = engine::ContentReader::Open(EnemyPropTemplates::ContentPath);
    const engine::ContentReader eat = root["GluttonyEat"];
    v.eatEffect = eat.String("Effect", v.eatEffect);
    const engine::ContentReader plane = root["CensorPlane"];
    v.planeRadius = plane.Float("Radius", v.planeRadius, 0.05f, 10.0f);
    v.planeHeight = plane.Float("Height", v.planeHeight, 0.0f, 2.0f);
    v.planeTint = plane.Color("Tint", v.planeTint);
    v.planeResolution = plane.Float("Resolution", v.planeResolution, 1.0f, 4096.0f);
    v.planeSortingOrder = plane.Int("SortingOrder", v.planeSortingOrder, -100, 100);
    return v;
}

engine::GameObject* BuildEatEffect(const Values& v, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("GluttonyEat", parent);
    auto* effect = root->AddComponent<engine::VisualEffect>();
    // The effect is loaded by name when the prop is built; registering stores only the name.
    effect->SetAsset(engine::VisualEffectAsset::Load(v.eatEffect));
    return root;
}

engine::GameObject* BuildCensorPlane(const Values& v, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("CensorPlane", parent);
    engine::GameObject* disc = scene->CreateObject("Plane", &root->transform());
    // The height goes on the child, so the root can be placed on the board's plane itself.
    disc->transform().SetLocalPosition(glm::vec3(0.0f, v.planeHeight, 0.0f));
    // The disc is scaled by its diameter: radius 1.35 gives 2.7.
    disc->transform().SetLocalScale(glm::vec3(2.0f * v.planeRadius));
    // Every plane gets a material of its own, so changing the resolution on one leaves the others
    // alone.
    auto material = std::make_shared<engine::Material>(engine::Shading::PIXELATE, v.planeTint);
    material->SetFloat("_Resolution", v.planeResolution);
    auto* renderer = disc->AddComponent<engine::MeshRenderer>(engine::Mesh::Disc(), material);
    renderer->sortingOrder = v.planeSortingOrder;
    return root;
}

}  // namespace

void EnemyPropTemplates::Register() {
    // Copied into both functions, since they are called after this local is gone.
    const Values v = Load();
    engine::Templates::Register(GluttonyEat, [v](engine::Transform* parent) { return BuildEatEffect(v, parent); });
    engine::Templates::Register(CensorPlane, [v](engine::Transform* parent) { return BuildCensorPlane(v, parent); });
}
