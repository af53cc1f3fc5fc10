#include "game/content/MiniBoardContent.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/TemplateParts.h"
#include "game/core/GameResources.h"
#include "game/pacts/PactInteractable.h"
#include "game/pacts/TagIcons.h"
#include "game/presentation/LookAtCamera.h"
#include "game/progression/MapBoard.h"
#include "game/progression/MapInteractable.h"
#include "game/progression/MapPiece.h"
#include "game/progression/MiniPlayer.h"
#include "game/progression/ShopBoard.h"
#include "game/progression/ShopPiece.h"

namespace {

using TemplateParts::Child;
using TemplateParts::Draw;
using TemplateParts::Layer;

// Units unless said otherwise.
constexpr float kPieceRadius = 0.07f;
constexpr float kPieceHeight = 0.1452f;  // its collider; a resting piece's centre is half this above the board
constexpr float kPieceDrawnHeight = 0.035f;
constexpr float kPieceMass = 1.0f;  // kg
constexpr float kBoardWidth = 2.6f;
constexpr float kBoardDepth = 2.3f;
constexpr float kBoardCentreZ = -0.2f;  // the board runs from behind the placement spot to past the targets
constexpr float kTargetSize = 0.26f;
constexpr float kTargetHeight = 0.3f;

const glm::vec4 kMapColour{0.66f, 0.55f, 0.38f, 1.0f};    // old parchment
const glm::vec4 kFrameColour{0.25f, 0.16f, 0.1f, 1.0f};
const glm::vec4 kInkColour{0.3f, 0.18f, 0.1f, 1.0f};
const glm::vec4 kEnemyColour{0.7f, 0.12f, 0.1f, 1.0f};
const glm::vec4 kShopColour{0.95f, 0.75f, 0.25f, 1.0f};
const glm::vec4 kCarpetColour{0.32f, 0.07f, 0.1f, 1.0f};
const glm::vec4 kLeaveColour{0.35f, 0.45f, 0.6f, 1.0f};
const glm::vec4 kPieceColour{0.92f, 0.9f, 0.82f, 1.0f};
const glm::vec4 kCrystalColour{0.62f, 0.36f, 0.95f, 1.0f};
const glm::vec4 kWoodColour{0.3f, 0.17f, 0.09f, 1.0f};
const glm::vec4 kWallColour{0.16f, 0.05f, 0.07f, 1.0f};
const glm::vec4 kCandleColour{1.0f, 0.62f, 0.2f, 1.0f};
constexpr float kCrystalLift = 0.093f;  // the crystal's pivot stands this far above the board's plane, units
constexpr float kSignScale = 0.0016f;   // world units per canvas unit of the crystal's price and tag sign

// A flat mark painted on the board, lying on its plane.
void Paint(engine::GameObject* parent, std::shared_ptr<engine::Mesh> mesh, const glm::vec4& colour, glm::vec3 at,
           float size) {
    at.y = 0.002f;
    Draw(parent, "Mark", std::move(mesh), colour, at, glm::vec3(size, 1.0f, size), engine::Shading::UNLIT);
}

// The board's top and its floor collider: a piece that slides past the edge falls off.
engine::GameObject* BuildBoardBody(engine::GameObject* go, const glm::vec4& colour) {
    engine::GameObject* content = Child(go, "Content");
    engine::GameObject* floor = Child(content, "Floor");
    floor->layer = Layer("Board");
    floor->transform().SetLocalPosition(glm::vec3(0.0f, -0.1f, kBoardCentreZ));
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(kBoardWidth, 0.2f, kBoardDepth));
    box->SetFriction(0.0f);
    Draw(content, "Surface", engine::Mesh::Box(), colour, glm::vec3(0.0f, -0.02f, kBoardCentreZ),
         glm::vec3(kBoardWidth, 0.04f, kBoardDepth));
    Draw(content, "Frame", engine::Mesh::Box(), kFrameColour, glm::vec3(0.0f, -0.05f, kBoardCentreZ),
         glm::vec3(kBoardWidth + 0.1f, 0.04f, kBoardDepth + 0.1f));
    // Where the piece is put down.
    Paint(content, engine::Mesh::Ring(0.4f), kInkColour, glm::vec3(0.0f, 0.0f, MiniBoardContent::PlacementCircleZ),
          4.0f * kPieceRadius);
    return content;
}

// The map's painting: a dotted road from the start to each target, and the targets' ground.
engine::GameObject* BuildMapScenery(engine::GameObject* content) {
    engine::GameObject* scenery = Child(content, "Scenery");
    const glm::vec3 start(0.0f, 0.0f, MiniBoardContent::PlacementCircleZ);
    const glm::vec3 ends[2] = {{-0.875f, 0.0f, 0.434f}, {0.852f, 0.0f, 0.445f}};
    const glm::vec4 grounds[2] = {kEnemyColour, kShopColour};
    for (int i = 0; i < 2; ++i) {
        constexpr int kDots = 9;
        for (int d = 1; d < kDots; ++d)
            Paint(scenery, engine::Mesh::Disc(12), kInkColour, start + (ends[i] - start) * (float(d) / kDots), 0.035f);
        Paint(scenery, engine::Mesh::Ring(0.42f), grounds[i], ends[i], 0.55f);
    }
    return scenery;
}

// A board with its scenery, which the map paints and the shop leaves bare for its floors.
template <class B>
engine::GameObject* BuildBoard(engine::Transform* parent, const char* name, const glm::vec4& colour, bool painted) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* go = scene->CreateObject(name, parent);
    engine::GameObject* content = BuildBoardBody(go, colour);
    if (painted) BuildMapScenery(content);
    else Child(content, "Scenery");
    go->AddComponent<B>()->content = content;
    return go;
}

// A disc that slides on the board and falls off its edge: its body, its collider, the aiming arrow and the trail.
template <class P>
engine::GameObject* BuildPiece(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* go = scene->CreateObject("Piece", parent);
    go->layer = Layer("Piece");
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(kPieceMass);
    rb->SetLinearDamping(0.0f);  // the piece's own resistance does the slowing
    rb->SetConstraints(engine::RigidbodyConstraints::FREEZE_ROTATION);
    auto* solid = go->AddComponent<engine::CylinderCollider>();
    solid->SetRadius(kPieceRadius);
    solid->SetHeight(kPieceHeight);
    solid->SetFriction(0.0f);
    solid->SetBounciness(0.5f);
    auto unfired = std::make_shared<engine::Material>(engine::Shading::LIT, kPieceColour * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    engine::MeshRenderer* mesh =
        Draw(go, "Mesh", engine::Mesh::Cylinder(), kPieceColour,
             glm::vec3(0.0f, 0.5f * (kPieceDrawnHeight - kPieceHeight), 0.0f),
             glm::vec3(2.0f * kPieceRadius, kPieceDrawnHeight, 2.0f * kPieceRadius));
    auto fired = mesh->material;
    mesh->material = unfired;

    // The aiming arrow: the plane's depth scale is the aim's length; the arrow lies just above the board.
    engine::GameObject* plane = Child(go, "FiringPlane");
    engine::GameObject* arrow = Child(plane, "Arrow");
    arrow->transform().SetLocalPosition(glm::vec3(0.0f, (0.005f - 0.5f * kPieceHeight) / 0.1f, 0.1f));
    arrow->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    arrow->transform().SetLocalScale(glm::vec3(0.1f, 0.2f, 1.0f));
    arrow->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(),
                                              std::make_shared<engine::Material>(engine::Shading::UNLIT, kShopColour));
    plane->SetActive(false);
    engine::GameObject* trail = Child(go, "Trail");
    trail->SetActive(false);

    auto* piece = go->AddComponent<P>();
    piece->firingPlaneObj = plane;
    piece->trailEffect = trail;
    piece->pieceMesh = mesh;
    piece->mainMaterial = fired;
    return go;
}

// A target a flicked piece stops against: solid, so the contact is told, and on the layer the pointer hovers.
// `lift` raises it from its pivot to the board's plane, for a target whose place is given below the plane (units).
engine::GameObject* BuildTarget(engine::Transform* parent, const char* name, const glm::vec4& colour, bool roofed,
                                float lift = 0.0f) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject(name, parent);
    root->layer = Layer("Interactable");
    auto* box = root->AddComponent<engine::BoxCollider>();
    // From the pivot up, so that it also stands in the way of a piece sliding on the plane above the pivot.
    box->SetSize(glm::vec3(kTargetSize, lift + kTargetHeight, kTargetSize));
    box->SetCenter(glm::vec3(0.0f, 0.5f * (lift + kTargetHeight), 0.0f));
    engine::GameObject* go = Child(root, "Model");
    go->transform().SetLocalPosition(glm::vec3(0.0f, lift, 0.0f));
    box->SetBounciness(0.3f);
    if (roofed) {
        // A little house with a pitched roof.
        Draw(go, "Walls", engine::Mesh::Box(), colour, glm::vec3(0.0f, 0.1f, 0.0f),
             glm::vec3(kTargetSize, 0.2f, kTargetSize));
        engine::MeshRenderer* roof = Draw(go, "Roof", engine::Mesh::Box(), kFrameColour, glm::vec3(0.0f, 0.2f, 0.0f),
                                          glm::vec3(0.7f * kTargetSize, 0.7f * kTargetSize, 1.05f * kTargetSize));
        roof->transform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    } else {
        // A pillar crowned with a burning head.
        Draw(go, "Pillar", engine::Mesh::Cylinder(), kFrameColour, glm::vec3(0.0f, 0.11f, 0.0f),
             glm::vec3(0.8f * kTargetSize, 0.22f, 0.8f * kTargetSize));
        Draw(go, "Head", engine::Mesh::Sphere(), colour, glm::vec3(0.0f, 0.27f, 0.0f), glm::vec3(0.6f * kTargetSize));
    }
    root->AddComponent<MapInteractable>();
    return root;
}

// The Pact Crystal: a tall purple gem on a stand, and above it a sign that faces the camera with the price and the
// pictures of the round's two tags.
engine::GameObject* BuildPactCrystal(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("PactInteractable", parent);
    TemplateParts::SolidTarget(root, kTargetSize, kTargetHeight, kCrystalLift);
    Draw(root, "Stand", engine::Mesh::Cylinder(), kFrameColour, glm::vec3(0.0f, -0.5f * kCrystalLift, 0.0f),
         glm::vec3(0.8f * kTargetSize, kCrystalLift, 0.8f * kTargetSize));
    engine::GameObject* gem = Child(root, "Crystal");
    engine::MeshRenderer* body = Draw(gem, "Gem", engine::Mesh::Box(), kCrystalColour, glm::vec3(0.0f, 0.12f, 0.0f),
                                      glm::vec3(0.11f, 0.11f, 0.11f));
    body->transform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::normalize(glm::vec3(1, 0, 1))));
    body->transform().SetLocalScale(glm::vec3(0.1f, 0.2f, 0.1f));

    // The sign: the price over the two tag pictures.
    engine::GameObject* sign = Child(root, "Sign");
    sign->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
    sign->transform().SetLocalScale(glm::vec3(kSignScale));
    sign->AddComponent<engine::RectTransform>()->sizeDelta = glm::vec2(240.0f, 200.0f);
    sign->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WORLD_SPACE;
    sign->AddComponent<LookAtCamera>();
    auto widget = [scene](const char* name, engine::GameObject* on, glm::vec2 at, glm::vec2 size) {
        engine::GameObject* go = scene->CreateObject(name, &on->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        return go;
    };
    auto* cost = widget("Cost", sign, glm::vec2(0.0f, 55.0f), glm::vec2(240.0f, 80.0f))->AddComponent<engine::Label>();
    cost->fontSize = 70.0f;
    cost->fontStyle = engine::FontStyle::BOLD;
    cost->color = kShopColour;
    engine::GameObject* tags = widget("Tags", sign, glm::vec2(0.0f, -40.0f), glm::vec2(240.0f, 100.0f));
    engine::Image* tagImages[2] = {};
    for (int i = 0; i < 2; ++i) {
        tagImages[i] = widget(i == 0 ? "Tag1" : "Tag2", tags, glm::vec2(i == 0 ? -55.0f : 55.0f, 0.0f),
                              glm::vec2(90.0f, 90.0f))
                           ->AddComponent<engine::Image>();
    }

    auto* crystal = root->AddComponent<PactInteractable>();
    crystal->pactCostText = cost;
    crystal->crystal = gem;
    crystal->abilityImages = tags;
    crystal->ability1 = tagImages[0];
    crystal->ability2 = tagImages[1];
    crystal->hiddenSprite = TagIcons::Sprite(TagIcons::LockedPath);
    return root;
}

// The first floor's back wall with its shelves and candles; scenery only, nothing a piece reports.
engine::GameObject* BuildShopBackground(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("ShopBackgroundInteractable", parent);
    const float back = kBoardCentreZ + 0.5f * kBoardDepth - 0.05f;
    Draw(root, "Wall", engine::Mesh::Box(), kWallColour, glm::vec3(0.0f, 0.3f, back), glm::vec3(kBoardWidth, 0.6f, 0.06f));
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float y = 0.18f + 0.2f * float(shelf);
        for (float side : {-1.0f, 1.0f}) {
            Draw(root, "Shelf", engine::Mesh::Box(), kWoodColour, glm::vec3(side * 0.85f, y, back - 0.08f),
                 glm::vec3(0.6f, 0.025f, 0.12f));
            for (int jar = 0; jar < 3; ++jar)
                Draw(root, "Jar", engine::Mesh::Cylinder(), jar == 1 ? kCrystalColour : kShopColour,
                     glm::vec3(side * (0.65f + 0.2f * float(jar)), y + 0.05f, back - 0.08f),
                     glm::vec3(0.06f, 0.08f, 0.06f));
        }
    }
    for (float side : {-1.0f, 1.0f})
        Draw(root, "Candle", engine::Mesh::Sphere(), kCandleColour, glm::vec3(side * 0.3f, 0.5f, back - 0.06f),
             glm::vec3(0.05f), engine::Shading::UNLIT);
    return root;
}

}  // namespace

void MiniBoardContent::RegisterTemplates() {
    GameResources::EnsureLayers();
    engine::Templates::Register(MapBoardPath, [](engine::Transform* p) {
        return BuildBoard<MapBoard>(p, "MapBoard", kMapColour, true);
    });
    engine::Templates::Register(ShopBoardPath, [](engine::Transform* p) {
        return BuildBoard<ShopBoard>(p, "ShopBoard", kCarpetColour, false);
    });
    engine::Templates::Register(MapPiecePath, BuildPiece<MapPiece>);
    engine::Templates::Register(ShopPiecePath, BuildPiece<ShopPiece>);
    engine::Templates::Register(EnemyTargetPath, [](engine::Transform* p) {
        return BuildTarget(p, "EnemyInteractable", kEnemyColour, false);
    });
    engine::Templates::Register(ShopTargetPath, [](engine::Transform* p) {
        return BuildTarget(p, "ShopInteractable", kShopColour, true);
    });
    engine::Templates::Register(LeaveTargetPath, [](engine::Transform* p) {
        // The shop floor's Leave stands 0.1155 below the board's pivot.
        return BuildTarget(p, "LeaveInteractable", kLeaveColour, false, 0.1155f);
    });
    engine::Templates::Register(PactCrystalPath, BuildPactCrystal);
    engine::Templates::Register(ShopBackgroundPath, BuildShopBackground);
    engine::Templates::Register(HallwayExitPath, [](engine::Transform* p) {
        return BuildTarget(p, "HallwayExit", kLeaveColour, false);
    });
}

void MiniBoardContent::SetUpShooter(MiniPlayer& shooter, const char* piecePrefab) {
    shooter.piecePrefab = piecePrefab;
    engine::GameObject* circle = shooter.GetScene()->CreateObject("PlacementCircle", &shooter.transform());
    circle->transform().SetPosition(glm::vec3(0.0f, 0.0f, PlacementCircleZ));
    shooter.placementCircle = circle;
    shooter.maxPlacementDist = MaxPlacementDist;
    shooter.firingMultiplier = FiringMultiplier;
    shooter.maxFiringStrength = MaxFiringStrength;
}
