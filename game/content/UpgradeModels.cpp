/*
 * Describes small models as lists of coloured solids and turns them into scene objects on demand.
 * Models holds the lists by identifier, and RegisterTemplates registers a builder for each under
 * the model folder plus that identifier. BuildModel then creates a root, a bobbing body and one
 * object per solid. If an artifact names the same path as its model, the root also gets a tooltip
 * and a trigger box, so the path must be spelled alike in both places.
 */
#include "game/content/UpgradeModels.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameResources.h"
#include "game/modifiers/ArtifactAsset.h"
#include "game/modifiers/ArtifactTooltip.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/presentation/utility/Hover.h"

namespace {

enum class Shape { BOX, SPHERE, CYLINDER };

// One solid of a model, in the model's space (units, degrees).
struct Part {
    // The first four fields have no defaults, so the lists below give them in this order and may
    // leave out the turn.
    Shape shape;
    glm::vec4 colour;
    glm::vec3 at;
    // Full extents along the solid's own axes, before it is turned; for a cylinder x and z are the
    // diameter and y is the height.
    glm::vec3 size;
    // Angles about x, y and z, applied in that order.
    glm::vec3 turn{0.0f};
};

constexpr float kBobAmplitude = 0.012f;  // units
constexpr float kBobFrequency = 2.2f;    // radians per second
// The same for all models, so a shape reaching beyond it would not react to the pointer at its
// edges.
constexpr float kTriggerSize = 0.16f;    // units, the pointer's box around a rug model

const glm::vec4 kGold{0.95f, 0.75f, 0.25f, 1.0f};
const glm::vec4 kDarkGold{0.6f, 0.42f, 0.12f, 1.0f};
const glm::vec4 kBone{0.92f, 0.88f, 0.78f, 1.0f};
const glm::vec4 kStone{0.45f, 0.43f, 0.42f, 1.0f};
const glm::vec4 kBlood{0.55f, 0.06f, 0.08f, 1.0f};
const glm::vec4 kLeaf{0.25f, 0.55f, 0.2f, 1.0f};
const glm::vec4 kWood{0.4f, 0.25f, 0.12f, 1.0f};
const glm::vec4 kIron{0.3f, 0.32f, 0.36f, 1.0f};
const glm::vec4 kParchment{0.82f, 0.74f, 0.58f, 1.0f};
const glm::vec4 kAzure{0.3f, 0.55f, 1.0f, 1.0f};
const glm::vec4 kViolet{0.6f, 0.3f, 0.9f, 1.0f};
const glm::vec4 kPutrid{0.55f, 0.8f, 0.2f, 1.0f};
const glm::vec4 kEmber{1.0f, 0.35f, 0.1f, 1.0f};

// A cube turned about x and then z so that it stands on a corner, over a flat base in the same
// colour at 70 percent. The factor for alpha stays 1, so darkening does not make the base
// translucent.
std::vector<Part> Crystal(const glm::vec4& colour) {
    return {{Shape::BOX, colour, {0, 0.09f, 0}, {0.07f, 0.07f, 0.07f}, {45, 0, 45}},
            {Shape::BOX, colour * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), {0, 0.03f, 0}, {0.05f, 0.03f, 0.05f}}};
}

// Builds a staircase of coins: stack s holds s + 1 coins, and the row is centred on x = 0. Three
// stacks stand at -0.055, 0 and 0.055 with 1, 2 and 3 coins, six in all; one stack is a single
// coin in the middle. Coins are 0.02 thick but 0.022 apart, and alternate in colour from gold at
// the bottom, so they can be told apart. Zero stacks give an empty model.
std::vector<Part> Coins(int stacks) {
    std::vector<Part> parts;
    for (int s = 0; s < stacks; ++s)
        for (int c = 0; c <= s; ++c)
            parts.push_back({Shape::CYLINDER, c % 2 ? kDarkGold : kGold,
                             {0.055f * float(s) - 0.055f * float(stacks - 1) * 0.5f, 0.012f + 0.022f * float(c), 0},
                             {0.05f, 0.02f, 0.05f}});
    return parts;
}

// The mark's 53 degrees are the card's tilt of 8 plus 45, so it shows as a diamond square to the
// card; change both angles together. The card's front face is at z = -0.005 and the mark reaches
// from there to -0.009, so it lies on the face without being buried.
std::vector<Part> Card(const glm::vec4& colour, const glm::vec4& mark) {
    return {{Shape::BOX, colour, {0, 0.08f, 0}, {0.08f, 0.12f, 0.01f}, {0, 0, 8}},
            {Shape::BOX, mark, {0, 0.085f, -0.007f}, {0.04f, 0.04f, 0.004f}, {0, 0, 53}}};
}

// The offset x moves the sphere, stem and leaf together, so that two fruits can share one model:
// at -0.045 and 0.045 spheres 0.08 wide leave a gap of 0.01. The stem starts at 0.0975, slightly
// inside the sphere's top at 0.1, so it does not float.
std::vector<Part> Fruit(const glm::vec4& colour, float x = 0.0f) {
    return {{Shape::SPHERE, colour, {x, 0.06f, 0}, {0.08f, 0.08f, 0.08f}},
            {Shape::CYLINDER, kWood, {x, 0.11f, 0}, {0.008f, 0.025f, 0.008f}},
            {Shape::BOX, kLeaf, {x + 0.015f, 0.115f, 0}, {0.025f, 0.004f, 0.012f}, {0, 0, 20}}};
}

// The first list is taken by value and extended, so neither argument of the caller is changed.
std::vector<Part> Append(std::vector<Part> a, const std::vector<Part>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The models by upgrade identifier.
const std::map<std::string, std::vector<Part>>& Models() {
    // Built on the first call and shared from then on, so references to its lists stay valid. A
    // key becomes part of the template's path and must equal the upgrade's identifier exactly.
    // Keys must be unique, since a map keeps one entry per key and drops the other without a word.
    static const std::map<std::string, std::vector<Part>> models = {
        {"CainsFavoriteRockUpgrade",
         {{Shape::SPHERE, kStone, {0, 0.04f, 0}, {0.1f, 0.07f, 0.08f}, {0, 30, 10}},
          {Shape::SPHERE, kBlood, {0.03f, 0.065f, 0.01f}, {0.03f, 0.015f, 0.03f}}}},
        {"CodexGigasUpgrade",
         {{Shape::BOX, kBlood, {0, 0.03f, 0}, {0.11f, 0.05f, 0.14f}},
          {Shape::BOX, kParchment, {0.004f, 0.03f, 0}, {0.105f, 0.04f, 0.13f}},
          {Shape::BOX, kEmber, {0, 0.056f, 0}, {0.03f, 0.004f, 0.03f}, {0, 45, 0}}}},
        {"CrownOfThornsUpgrade",
         {{Shape::CYLINDER, kWood, {0, 0.03f, 0}, {0.12f, 0.03f, 0.12f}},
          {Shape::BOX, kWood, {0.05f, 0.06f, 0}, {0.01f, 0.04f, 0.01f}, {0, 0, -20}},
          {Shape::BOX, kWood, {-0.05f, 0.06f, 0}, {0.01f, 0.04f, 0.01f}, {0, 0, 20}},
          {Shape::BOX, kWood, {0, 0.06f, 0.05f}, {0.01f, 0.04f, 0.01f}, {20, 0, 0}},
          {Shape::BOX, kWood, {0, 0.06f, -0.05f}, {0.01f, 0.04f, 0.01f}, {-20, 0, 0}},
          {Shape::SPHERE, kBlood, {0.04f, 0.045f, 0.04f}, {0.015f, 0.015f, 0.015f}}}},
        {"DemonCoreUpgrade",
         {{Shape::SPHERE, kIron, {0, 0.06f, 0}, {0.1f, 0.1f, 0.1f}},
          {Shape::CYLINDER, kViolet, {0, 0.06f, 0}, {0.105f, 0.012f, 0.105f}},
          {Shape::SPHERE, kViolet, {0, 0.115f, 0}, {0.02f, 0.02f, 0.02f}}}},
        {"PutridCrystalUpgrade", Crystal(kPutrid)},
        {"RamsHornUpgrade",
         {{Shape::CYLINDER, kBone, {0, 0.03f, 0}, {0.04f, 0.05f, 0.04f}, {0, 0, 70}},
          {Shape::CYLINDER, kBone, {0.035f, 0.06f, 0}, {0.032f, 0.05f, 0.032f}, {0, 0, 20}},
          {Shape::CYLINDER, kBone, {0.04f, 0.1f, 0.0f}, {0.024f, 0.04f, 0.024f}, {0, 0, -40}},
          {Shape::SPHERE, kDarkGold, {0.01f, 0.12f, 0}, {0.02f, 0.02f, 0.02f}}}},
        {"SpearOfLonginusUpgrade",
         {{Shape::CYLINDER, kWood, {0, 0.06f, 0}, {0.012f, 0.16f, 0.012f}, {0, 0, 60}},
          {Shape::BOX, kIron, {0.075f, 0.105f, 0}, {0.02f, 0.045f, 0.008f}, {0, 0, 60}},
          {Shape::SPHERE, kAzure, {0.075f, 0.105f, 0}, {0.012f, 0.012f, 0.012f}}}},
        {"FruitOfKnowledgeUpgrade", Fruit(kBlood)},
        {"FruitOfLifeUpgrade", Fruit(kGold)},
        {"LegendaryFruitUpgrade", Append(Fruit(kBlood, -0.045f), Fruit(kGold, 0.045f))},
        {"ChannelingCrystalTier1Upgrade", Crystal(kAzure)},
        {"ChannelingCrystalTier2Upgrade",
         Append(Crystal(kViolet), {{Shape::SPHERE, kAzure, {0, 0.15f, 0}, {0.02f, 0.02f, 0.02f}}})},
        {"DebuffCrystalUpgrade", Crystal(kBlood)},
        {"GoldTier1Upgrade", Coins(1)},
        {"GoldTier2Upgrade", Coins(2)},
        {"GoldTier3Upgrade", Coins(3)},
        {"DebtTier1Upgrade",
         {{Shape::BOX, kParchment, {0, 0.01f, 0}, {0.09f, 0.01f, 0.12f}, {0, 10, 0}},
          {Shape::BOX, kBlood, {0, 0.017f, 0.03f}, {0.05f, 0.004f, 0.01f}, {0, 10, 0}}}},
        {"DebtTier2Upgrade",
         {{Shape::BOX, kParchment, {0, 0.01f, 0}, {0.09f, 0.01f, 0.12f}, {0, 10, 0}},
          {Shape::BOX, kParchment, {0.01f, 0.022f, 0.005f}, {0.09f, 0.01f, 0.12f}, {0, -12, 0}},
          {Shape::BOX, kBlood, {0.01f, 0.03f, 0.035f}, {0.06f, 0.004f, 0.012f}, {0, -12, 0}}}},
        {"FracturedOpusUpgrade",
         {{Shape::CYLINDER, kBone, {-0.025f, 0.02f, 0}, {0.06f, 0.03f, 0.06f}, {0, 0, 12}},
          {Shape::CYLINDER, kBone, {0.03f, 0.02f, 0.01f}, {0.05f, 0.03f, 0.05f}, {0, 0, -15}},
          {Shape::BOX, kIron, {0.003f, 0.03f, 0}, {0.006f, 0.04f, 0.07f}, {0, 20, 0}}}},
        {"OpusFragmentUpgrade",
         {{Shape::CYLINDER, kBone, {0, 0.02f, 0}, {0.08f, 0.03f, 0.08f}},
          {Shape::CYLINDER, kGold, {0, 0.037f, 0}, {0.04f, 0.006f, 0.04f}}}},
        {"GreedsGambitUpgrade",
         {{Shape::BOX, kBone, {-0.03f, 0.03f, 0}, {0.055f, 0.055f, 0.055f}, {0, 25, 0}},
          {Shape::SPHERE, kBlood, {-0.03f, 0.059f, 0}, {0.012f, 0.004f, 0.012f}},
          {Shape::CYLINDER, kGold, {0.045f, 0.01f, 0.01f}, {0.05f, 0.015f, 0.05f}}}},
        {"GenericPactUpgrade", Card(kParchment, kIron)},
        {"GenericPactRareUpgrade", Card(kParchment, kAzure)},
        {"RandomPactUpgrade", Card(kBlood, kGold)},
        {"SacrificialRitesUpgrade",
         {{Shape::BOX, kIron, {0.02f, 0.04f, 0}, {0.012f, 0.1f, 0.004f}, {0, 0, -50}},
          {Shape::BOX, kWood, {-0.03f, 0.0f, 0}, {0.016f, 0.04f, 0.016f}, {0, 0, -50}},
          {Shape::SPHERE, kBlood, {0.05f, 0.075f, 0}, {0.015f, 0.015f, 0.015f}}}},
        {"ShopUpgrade",
         {{Shape::BOX, kGold, {0, 0.05f, 0}, {0.03f, 0.08f, 0.02f}},
          {Shape::BOX, kGold, {0, 0.1f, 0}, {0.06f, 0.06f, 0.02f}, {0, 0, 45}}}},
        {"NothingUpgrade", {{Shape::SPHERE, kIron, {0, 0.04f, 0}, {0.03f, 0.03f, 0.03f}}}},
    };
    return models;
}

std::shared_ptr<engine::Mesh> MeshOf(Shape shape) {
    switch (shape) {
        case Shape::SPHERE: return engine::Mesh::Sphere();
        case Shape::CYLINDER: return engine::Mesh::Cylinder();
        // Covers BOX and also gives the function a result for a value outside the enum.
        default: return engine::Mesh::Box();
    }
}

// The artifact whose model this is: the one whose model path names this upgrade.
const ArtifactAsset* ArtifactShownBy(const std::string& path) {
    // Compares whole paths and takes the first match. The result points into the list that LoadAll
    // hands out, so it relies on that list staying alive as long as the tooltip that receives it.
    for (const ArtifactAsset& asset : ArtifactAsset::LoadAll())
        if (asset.ModelPath() == path) return &asset;
    return nullptr;
}

// The id serves twice: as the root's name and, behind the model folder, as the path by which the
// artifact is looked up.
engine::GameObject* BuildModel(engine::Transform* parent, const std::string& id, const std::vector<Part>& parts) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject(id, parent);
    // Hover sits on this inner object, so the bobbing leaves the root, its trigger box and
    // whatever placed the root undisturbed.
    engine::GameObject* body = scene->CreateObject("Body", &root->transform());
    auto* hover = body->AddComponent<Brackenfold::Utility::Hover>();
    hover->amplitude = kBobAmplitude;
    hover->frequency = kBobFrequency;
    for (const Part& part : parts) {
        engine::GameObject* go = scene->CreateObject("Part", &body->transform());
        go->transform().SetLocalPosition(part.at);
        // glm builds a quaternion from Euler angles in radians, while the parts are written in
        // degrees.
        go->transform().SetLocalRotation(glm::quat(glm::radians(part.turn)));
        go->transform().SetLocalScale(part.size);
        go->AddComponent<engine::MeshRenderer>(MeshOf(part.shape),
                                               std::make_shared<engine::Material>(engine::Shading::LIT, part.colour));
    }
    // Most models may have no artifact; the lookup then gives null and the model stays pure
    // decoration, without collider or tooltip.
    if (const ArtifactAsset* artifact = ArtifactShownBy(std::string(UpgradeAsset::ModelFolder) + id)) {
        const int layer = engine::Layers::NameToLayer("Interactable");
        // An unknown layer name gives a negative number, which is no usable layer, so the default
        // layer 0 stands in.
        root->layer = layer < 0 ? 0 : layer;
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(kTriggerSize));
        // Raised by half its size, the box spans heights 0 to 0.16 and stands on the model's foot
        // instead of reaching below the surface.
        box->SetCenter(glm::vec3(0.0f, 0.5f * kTriggerSize, 0.0f));
        box->SetIsTrigger(true);
        root->AddComponent<ArtifactTooltip>()->artifact = artifact;
    }
    return root;
}

}  // namespace

void UpgradeModels::RegisterTemplates() {
    GameResources::EnsureLayers();
    for (const auto& [id, parts] : Models()) {
        // Before C++20 a lambda cannot capture structured bindings, so the key and the list are
        // copied into plain variables. The lambda then owns its data and does not depend on the
        // map.
        const std::string name = id;
        const std::vector<Part> solids = parts;
        engine::Templates::Register(std::string(UpgradeAsset::ModelFolder) + id,
                                    [name, solids](engine::Transform* p) { return BuildModel(p, name, solids); });
    }
}
