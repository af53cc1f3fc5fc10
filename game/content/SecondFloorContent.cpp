/*
 * Builds shop-floor objects in code: a stand, a lock, a lock effect, stairs and a rug, each a
 * small tree under one root object. RegisterTemplates ties paths to builder functions. When a
 * builder runs, it takes the current scene, creates its root under the given parent, adds shapes
 * and colliders, and hands components the children they work with. It returns the root, or null
 * when no scene is current. Layers are ensured before registration because the builders look them
 * up by name.
 */
#include "game/content/SecondFloorContent.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/TemplateParts.h"
#include "game/core/GameResources.h"
#include "game/modifiers/ArtifactContainer.h"
#include "game/modifiers/Rug.h"
#include "game/modifiers/UpgradeInteractable.h"
#include "game/presentation/LookAtCamera.h"
#include "game/progression/MapInteractable.h"
#include "game/progression/ShopLockInteractable.h"
#include "game/progression/ShopLockVFX.h"

namespace {

// Units unless said otherwise.
constexpr float kStandSize = 0.26f;
// Also the part of the stairs' collider that rises above their pivot, so a change here alters both
// the targets' and the stairs' boxes.
constexpr float kStandHeight = 0.3f;
constexpr float kPedestalHeight = 0.08f;
constexpr float kLabelScale = 0.0008f;  // world units per canvas unit
constexpr float kLabelFontSize = 110.0f;  // canvas units
constexpr float kStairsWidth = 1.4f;
constexpr float kStairsLift = 0.36f;  // the stairs' pivot above the board's plane
constexpr float kRugWidth = 0.7f;
constexpr float kRugDepth = 0.5f;

const glm::vec4 kGold{0.95f, 0.75f, 0.25f, 1.0f};
const glm::vec4 kMarble{0.55f, 0.5f, 0.52f, 1.0f};
const glm::vec4 kIron{0.3f, 0.32f, 0.36f, 1.0f};
const glm::vec4 kOpenGreen{0.35f, 0.75f, 0.35f, 1.0f};
const glm::vec4 kShutRed{0.8f, 0.2f, 0.15f, 1.0f};
const glm::vec4 kRugRed{0.42f, 0.08f, 0.12f, 1.0f};
const glm::vec4 kRugFringe{0.75f, 0.6f, 0.3f, 1.0f};
const glm::vec4 kStairs{0.35f, 0.22f, 0.14f, 1.0f};

using TemplateParts::Draw;
using TemplateParts::Layer;

// A solid target the flicked piece stops against, standing on the board's plane.
template <class T>
T* Target(engine::GameObject* root) {
    // With no lift the box starts at the pivot and rises 0.3 from it, so the root must be placed
    // on the board's plane itself.
    TemplateParts::SolidTarget(root, kStandSize, kStandHeight, 0.0f);
    // Handed back typed, so that the builder can fill in the component's fields once the children
    // exist.
    return root->AddComponent<T>();
}

// The component is added first and wired as the children appear: an empty place for the model, a
// fallback shape and a price canvas. The last two are left inactive, so a fresh stand shows a bare
// pedestal until something turns them on.
engine::GameObject* BuildStand(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("UpgradeInteractable", parent);
    auto* stand = Target<UpgradeInteractable>(root);
    // The cylinder mesh is centred on its origin, so lifting it by half its height, 0.04 of 0.08,
    // rests its foot on the plane. Its width of 0.208 stays inside the collider's 0.26.
    Draw(root, "Pedestal", engine::Mesh::Cylinder(), kMarble, glm::vec3(0.0f, 0.5f * kPedestalHeight, 0.0f),
         glm::vec3(0.8f * kStandSize, kPedestalHeight, 0.8f * kStandSize));
    engine::GameObject* place = scene->CreateObject("Model", &root->transform());
    // The top of the pedestal: a model whose own origin is at its foot stands on it without
    // further offset.
    place->transform().SetLocalPosition(glm::vec3(0.0f, kPedestalHeight, 0.0f));
    stand->parent = place;
    // A sphere 0.08 across centred 0.05 above the pedestal leaves a gap of 0.01 beneath it.
    engine::MeshRenderer* unknown = Draw(root, "DefaultModel", engine::Mesh::Sphere(), kIron,
                                         glm::vec3(0.0f, kPedestalHeight + 0.05f, 0.0f), glm::vec3(0.08f));
    unknown->gameObject()->SetActive(false);
    stand->defaultModel = unknown->gameObject();

    // The price floats in front of the model, facing the camera.
    engine::GameObject* label = scene->CreateObject("CostCanvas", &root->transform());
    label->transform().SetLocalPosition(glm::vec3(0.0f, kPedestalHeight + 0.2f, 0.0f));
    label->transform().SetLocalScale(glm::vec3(kLabelScale));
    // The size is in canvas units and shrinks with the scale above: 260 by 140 at 0.0008 is 0.208
    // by 0.112 units, as wide as the pedestal. Changing kLabelScale resizes the text along with
    // the canvas.
    label->AddComponent<engine::RectTransform>()->sizeDelta = glm::vec2(260.0f, 140.0f);
    label->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WORLD_SPACE;
    label->AddComponent<LookAtCamera>();
    engine::GameObject* text = scene->CreateObject("Cost", &label->transform());
    text->AddComponent<engine::RectTransform>()->Stretch();
    auto* cost = text->AddComponent<engine::Label>();
    cost->fontStyle = engine::FontStyle::BOLD;
    cost->fontSize = kLabelFontSize;
    cost->color = kGold;
    // Switching off the canvas object hides the text below it too. The stand holds both
    // references, so it can write the price and show the canvas without searching for them.
    label->SetActive(false);
    stand->costCanvas = label;
    stand->costText = cost;
    return root;
}

// Both icons are built active and handed to the component, which has to choose between them;
// nothing here sets the starting state.
engine::GameObject* BuildLock(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("ShopLockInteractable", parent);
    auto* lock = Target<ShopLockInteractable>(root);
    Draw(root, "Body", engine::Mesh::Box(), kIron, glm::vec3(0.0f, 0.07f, 0.0f), glm::vec3(0.16f, 0.12f, 0.06f));
    // The shackle down on the body while shut, raised and open otherwise.
    engine::MeshRenderer* shut = Draw(root, "LockIcon", engine::Mesh::Box(), kShutRed, glm::vec3(0.0f, 0.16f, 0.0f),
                                      glm::vec3(0.1f, 0.06f, 0.03f));
    // The shut bar spans heights 0.13 to 0.19 and so touches the body, whose top is at 0.13. This
    // one starts at 0.17 and sits 0.03 to the side, which leaves a visible gap.
    engine::MeshRenderer* open = Draw(root, "UnlockIcon", engine::Mesh::Box(), kOpenGreen,
                                      glm::vec3(0.03f, 0.2f, 0.0f), glm::vec3(0.1f, 0.06f, 0.03f));
    lock->lockIcon = shut->gameObject();
    lock->unlockIcon = open->gameObject();
    return root;
}

// Purely visual: it has no collider and no layer of its own, so unlike the lock it gives a sliding
// piece nothing to hit.
engine::GameObject* BuildLockVFX(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("ShopLockVFX", parent);
    auto* vfx = root->AddComponent<ShopLockVFX>();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorController::Load("Animators/ShopLock");
    vfx->anim = animator;
    // A large padlock over the middle of the floor.
    engine::GameObject* shackle = scene->CreateObject("Shackle", &root->transform());
    shackle->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
    Draw(shackle, "Bar", engine::Mesh::Box(), kGold, glm::vec3(0.0f), glm::vec3(0.3f, 0.08f, 0.06f));
    // The body spans heights 0.2 to 0.5 and the bar 0.46 to 0.54, so the two overlap and read as
    // one padlock. Draw gives them separate materials, so a colour change on one leaves the other
    // as it is.
    vfx->r = Draw(root, "Body", engine::Mesh::Box(), kGold, glm::vec3(0.0f, 0.35f, 0.0f), glm::vec3(0.4f, 0.3f, 0.1f));
    return root;
}

// The stairs stand raised behind the Pact Crystal and run wide across the floor's back, so a shot past the crystal's
// side reaches them; their collider reaches down to the board's plane.
engine::GameObject* BuildStairs(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("SecondFloorInteractable", parent);
    root->layer = Layer("Interactable");
    auto* box = root->AddComponent<engine::BoxCollider>();
    // Written out instead of calling SolidTarget, which makes a box as deep as it is wide, while
    // the stairs are 1.4 wide and 0.26 deep. The height is 0.36 + 0.3 = 0.66 and the centre lies
    // at 0.15 - 0.18 = -0.03, so the box runs from -0.36, the board's plane, up to 0.3.
    box->SetSize(glm::vec3(kStairsWidth, kStairsLift + kStandHeight, kStandSize));
    box->SetCenter(glm::vec3(0.0f, 0.5f * kStandHeight - 0.5f * kStairsLift, 0.0f));
    box->SetBounciness(0.3f);
    root->AddComponent<MapInteractable>();
    // Step 0 rests on the plane, and the step centres rise from -0.31 to -0.01 by 0.1. Depth
    // shrinks by 0.06 while the centre moves back by 0.06, so the front edge recedes by 0.09 a
    // step: -0.22, -0.13, -0.04, 0.05. Even steps are darkened to 0.8 with alpha kept, which makes
    // the edges stand out.
    for (int step = 0; step < 4; ++step)
        Draw(root, "Step", engine::Mesh::Box(), step % 2 ? kStairs : kStairs * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f),
             glm::vec3(0.0f, -kStairsLift + 0.05f + 0.1f * float(step), -0.09f + 0.06f * float(step)),
             glm::vec3(kStairsWidth, 0.1f, kStandSize - 0.06f * float(step)));
    // Where a shot aims to pass the crystal.
    engine::GameObject* aim = scene->CreateObject(SecondFloorContent::AimPointName, &root->transform());
    // At x = 0.616 the point is 0.084 inside the stairs' right end at 0.7, so a shot aimed there
    // still meets the collider. It is lowered by the lift because the pivot hangs above the board,
    // where the piece slides.
    aim->transform().SetLocalPosition(glm::vec3(0.44f * kStairsWidth, -kStairsLift, 0.0f));
    return root;
}

engine::GameObject* BuildRug(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("Rug", parent);
    Draw(root, "Fringe", engine::Mesh::Box(), kRugFringe, glm::vec3(0.0f, 0.003f, 0.0f),
         glm::vec3(kRugWidth + 0.04f, 0.004f, kRugDepth + 0.04f));
    // The carpet's top at 0.009 lies above the fringe's at 0.005, so the two do not flicker
    // against each other, and the fringe shows as a border 0.02 wide.
    Draw(root, "Carpet", engine::Mesh::Box(), kRugRed, glm::vec3(0.0f, 0.006f, 0.0f),
         glm::vec3(kRugWidth, 0.006f, kRugDepth));
    auto* rug = root->AddComponent<Rug>();
    // Four places in two rows.
    const glm::vec2 places[4] = {{-0.17f, -0.1f}, {0.17f, -0.1f}, {-0.17f, 0.12f}, {0.17f, 0.12f}};
    for (const glm::vec2& p : places) {
        engine::GameObject* spot = scene->CreateObject("Location", &root->transform());
        // Just above the carpet's top, so that what lies here does not sink into it.
        spot->transform().SetLocalPosition(glm::vec3(p.x, 0.01f, p.y));
        // The second field starts null. The entries keep the order of the array: the two places of
        // the front row, then the two behind.
        rug->rugLocations.push_back({spot, nullptr});
    }
    // Two holders at the rug's front edge light up while the type and the rarity slots are filled.
    const ArtifactType kinds[2] = {ArtifactType::TYPE_ARTIFACT, ArtifactType::RARITY_ARTIFACT};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* holder = scene->CreateObject("ArtifactContainer", &root->transform());
        // Woken once it knows its slot and its gem, so that its first enabling shows the slot as it is.
        holder->SetActive(false);
        // The holders stand at x = -0.1 and 0.1. Their boxes are 0.04 deep, so at z = -0.23 they
        // end exactly at the carpet's front edge, -0.25.
        holder->transform().SetLocalPosition(glm::vec3(-0.1f + 0.2f * float(i), 0.01f, -0.23f));
        holder->layer = Layer("Interactable");
        auto* box = holder->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(0.08f, 0.04f, 0.04f));
        // A trigger can be found by queries without blocking a piece, in contrast to the solid
        // targets above.
        box->SetIsTrigger(true);
        Draw(holder, "Socket", engine::Mesh::Cylinder(), kIron, glm::vec3(0.0f, 0.005f, 0.0f),
             glm::vec3(0.05f, 0.01f, 0.05f));
        engine::MeshRenderer* gem = Draw(holder, "Gem", engine::Mesh::Sphere(), i == 0 ? kGold : kOpenGreen,
                                         glm::vec3(0.0f, 0.02f, 0.0f), glm::vec3(0.03f));
        auto* container = holder->AddComponent<ArtifactContainer>();
        // The index links slot, place and colour: 0 is the type slot on the left with a gold gem,
        // 1 the rarity slot on the right with a green one. Reordering kinds swaps the slots but
        // not the gems.
        container->type = kinds[i];
        container->img = gem->gameObject();
        holder->SetActive(true);
    }
    return root;
}

}  // namespace

void SecondFloorContent::RegisterTemplates() {
    // Layer falls back to the default layer for an unknown name, so without this the targets could
    // be built on the wrong layer with no error.
    GameResources::EnsureLayers();
    // The function is passed, not called: no object is made until the template is built.
    engine::Templates::Register(UpgradeStandPath, BuildStand);
    engine::Templates::Register(LockPath, BuildLock);
    engine::Templates::Register(LockVFXPath, BuildLockVFX);
    engine::Templates::Register(StairsPath, BuildStairs);
    engine::Templates::Register(RugPath, BuildRug);
}
