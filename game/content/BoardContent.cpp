#include "game/content/BoardContent.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisualEffect.h"
#include "game/board/BoardCollider.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/board/PieceFloorContact.h"
#include "game/core/GameResources.h"
#include "game/debug/GeneratorDebugKey.h"
#include "game/content/BoardObjectTemplates.h"
#include "game/content/LessonObjectTemplates.h"
#include "game/content/GeneratorTemplates.h"
#include "game/board/DontCollideWithOpus.h"
#include "game/content/TemplateParts.h"
#include "game/content/WallTemplates.h"
#include "game/core/Piece.h"
#include "game/presentation/BoardRing.h"
#include "game/presentation/PlacementVFX.h"

namespace {

// The authored board values, units unless said otherwise.
struct BoardValues {
    float FirstCircleRadius = 0.4f;
    float SecondCircleRadius = 0.8f;
    float ThirdCircleRadius = 1.2f;  // the edge; below 1.43, where the fly-off starts to fade
    float PieceRadius = 0.05f;
    float EnemyPieceRadius = 0.06f;
    float MinPieceDist = 0.85f;
    float MaxPieceDist = 1.15f;
    float WallRingRadius = 1.3f;  // inner face of the ring wall; past the edge so that pieces can cross it
    float WallRingThickness = 0.1f;
    float WallHeight = 0.2f;
    float WallBounciness = 0.9f;  // 0..1
    float FloorHalfSize = 2.5f;
    float PieceCollisionHeight = 0.1f;  // taller than drawn, so fast discs do not climb each other
    float PieceDrawnHeight = 0.03f;
    float PieceMass = 1.0f;  // kg
    float PieceBounciness = 0.9f;
    float PieceAngularDamping = 0.05f;  // 1/s
    float PegRadius = 0.06f;
    glm::vec4 PieceColor{0.8f, 0.15f, 0.12f, 1.0f};
    glm::vec4 OpusColor{0.92f, 0.9f, 0.82f, 1.0f};
    glm::vec4 LeviathanColor{0.25f, 0.55f, 0.85f, 1.0f};  // the mirror of the Opus
    glm::vec4 EnvyColor{0.2f, 0.75f, 0.3f, 1.0f};         // the envy enemies' hunting pieces
    glm::vec4 DidivColor{0.45f, 0.2f, 0.75f, 1.0f};       // the secret boss's hurled pieces
    glm::vec4 BoardColor{0.12f, 0.1f, 0.1f, 1.0f};
    glm::vec4 WallColor{0.35f, 0.3f, 0.28f, 1.0f};
    glm::vec4 PlacementFloorColor{1.0f, 0.85f, 0.5f, 0.14f};
    glm::vec4 PlacementArcColor{1.0f, 0.9f, 0.6f, 0.6f};
};

// Sensible ranges for the authored values: every length is positive and smaller than the table.
constexpr float kMinLength = 0.001f;  // units
constexpr float kMaxLength = 10.0f;   // units

BoardValues LoadValues() {
    BoardValues v;
    const engine::ContentReader j = engine::ContentReader::Open("Tuning/Board");
    auto length = [&](const char* key, float& field) { field = j.Float(key, field, kMinLength, kMaxLength); };
    length("FirstCircleRadius", v.FirstCircleRadius);
    length("SecondCircleRadius", v.SecondCircleRadius);
    length("ThirdCircleRadius", v.ThirdCircleRadius);
    length("PieceRadius", v.PieceRadius);
    length("EnemyPieceRadius", v.EnemyPieceRadius);
    length("MinPieceDist", v.MinPieceDist);
    length("MaxPieceDist", v.MaxPieceDist);
    length("WallRingRadius", v.WallRingRadius);
    length("WallRingThickness", v.WallRingThickness);
    length("WallHeight", v.WallHeight);
    length("FloorHalfSize", v.FloorHalfSize);
    length("PieceCollisionHeight", v.PieceCollisionHeight);
    length("PieceDrawnHeight", v.PieceDrawnHeight);
    length("PegRadius", v.PegRadius);
    v.WallBounciness = j.Float("WallBounciness", v.WallBounciness, 0.0f, 1.0f);
    v.PieceBounciness = j.Float("PieceBounciness", v.PieceBounciness, 0.0f, 1.0f);
    v.PieceMass = j.Float("PieceMass", v.PieceMass, 0.001f, 1000.0f);
    v.PieceAngularDamping = j.Float("PieceAngularDamping", v.PieceAngularDamping, 0.0f, 100.0f);
    v.PieceColor = j.Color("PieceColor", v.PieceColor);
    v.OpusColor = j.Color("OpusColor", v.OpusColor);
    v.LeviathanColor = j.Color("LeviathanColor", v.LeviathanColor);
    v.EnvyColor = j.Color("EnvyColor", v.EnvyColor);
    v.DidivColor = j.Color("DidivColor", v.DidivColor);
    v.BoardColor = j.Color("BoardColor", v.BoardColor);
    v.WallColor = j.Color("WallColor", v.WallColor);
    v.PlacementFloorColor = j.Color("PlacementFloorColor", v.PlacementFloorColor);
    v.PlacementArcColor = j.Color("PlacementArcColor", v.PlacementArcColor);
    return v;
}

using TemplateParts::Child;
using TemplateParts::Layer;

// A disc: a body that slides on the board's plane, its solid collider, a trigger collider that auras see, the
// aiming indicator, the highlight, the status effects and the trail.
engine::GameObject* BuildPiece(const BoardValues& v, engine::Transform* parent, const glm::vec4& colour,
                               const std::string& path) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* go = scene->CreateObject("Piece", parent);
    go->layer = Layer("Piece");
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(v.PieceMass);
    rb->SetLinearDamping(0.0f);  // the piece's own resistance does the slowing
    rb->SetAngularDamping(v.PieceAngularDamping);
    // In play the disc keeps to the board's plane; the fly-off releases this.
    rb->SetConstraints(engine::RigidbodyConstraints::FREEZE_POSITION_Y | engine::RigidbodyConstraints::FREEZE_ROTATION);
    auto* solid = go->AddComponent<engine::CylinderCollider>();
    solid->SetRadius(v.PieceRadius);
    solid->SetHeight(v.PieceCollisionHeight);
    solid->SetFriction(0.0f);
    solid->SetBounciness(v.PieceBounciness);
    go->AddComponent<PieceFloorContact>();

    // The sensor is there for the auras alone: its layer meets nothing else, so it costs no contact with the board,
    // the walls or the other discs.
    engine::GameObject* trigger = Child(go, "Trigger");
    trigger->layer = Layer("PieceSensor");
    auto* sensor = trigger->AddComponent<engine::CylinderCollider>();
    sensor->SetRadius(v.PieceRadius);
    sensor->SetHeight(v.PieceCollisionHeight);
    sensor->SetIsTrigger(true);

    engine::GameObject* mesh = Child(go, "Mesh");
    mesh->transform().SetLocalScale(glm::vec3(2 * v.PieceRadius, v.PieceDrawnHeight, 2 * v.PieceRadius));
    mesh->transform().SetLocalPosition(glm::vec3(0, -0.5f * v.PieceCollisionHeight + 0.5f * v.PieceDrawnHeight, 0));
    auto unfired = std::make_shared<engine::Material>(engine::Shading::LIT, colour * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    unfired->SetFloat("_DissolveAmount", 1.0f);
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(), unfired);

    // The aiming indicator: its object's z scale is the shot's strength, so the flat arrow below it runs from the
    // disc along the aim, 0.2 units per unit of scale, just above the board.
    engine::GameObject* plane = Child(go, "FiringPlane");
    engine::GameObject* arrow = Child(plane, "Arrow");
    arrow->transform().SetLocalPosition(glm::vec3(0, (0.005f - 0.5f * v.PieceCollisionHeight) / 0.1f, 0.1f));
    arrow->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    arrow->transform().SetLocalScale(glm::vec3(0.1f, 0.2f, 1.0f));
    arrow->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(),
                                               std::make_shared<engine::Material>(engine::Shading::UNLIT, colour));
    plane->SetActive(false);
    engine::GameObject* ring = Child(go, "Highlight");
    auto* highlight = ring->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Ring(0.8f), std::make_shared<engine::Material>(engine::Shading::UNLIT, glm::vec4(1.0f)));
    ring->transform().SetLocalScale(glm::vec3(3 * v.PieceRadius));
    highlight->SetEnabled(false);
    engine::GameObject* trail = Child(go, "Trail");
    trail->SetActive(false);

    engine::GameObject* frozen = Child(go, "Frozen");
    engine::GameObject* ethereal = Child(go, "Ethereal");
    engine::GameObject* incinerate = Child(go, "Incinerate");

    auto* piece = go->AddComponent<Piece>();
    piece->templatePath = path;
    piece->pieceMesh = renderer;
    piece->highlight = highlight;
    auto fired = std::make_shared<engine::Material>(engine::Shading::LIT, colour);
    fired->SetFloat("_DissolveAmount", 1.0f);
    piece->mainMaterial = fired;
    piece->firingPlaneObj = plane;
    piece->trailEffect = trail;
    piece->frozenEffect = frozen->AddComponent<engine::VisualEffect>();
    piece->etherealEffect = ethereal->AddComponent<engine::VisualEffect>();
    piece->incinerateEffect = incinerate->AddComponent<engine::VisualEffect>();
    return go;
}

engine::GameObject* BuildSegment(const BoardValues& v, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* go = scene->CreateObject("BoardSegment", parent);
    go->tag = "Wall";
    go->layer = Layer("BoardWall");
    auto* box = go->AddComponent<engine::BoxCollider>();
    // A 7.5° slice of the ring, a little longer than its chord so neighbours overlap and leave no seam.
    float chord = 2.0f * (v.WallRingRadius + v.WallRingThickness) * std::tan(glm::radians(3.75f)) * 1.1f;
    box->SetSize(glm::vec3(v.WallRingThickness, v.WallHeight, chord));
    box->SetCenter(glm::vec3(v.WallRingRadius + 0.5f * v.WallRingThickness, 0.5f * v.WallHeight, 0));
    box->SetFriction(0.0f);
    box->SetBounciness(v.WallBounciness);
    return go;
}

// The guide under the Opus on the player's side: the floor where it may be placed, with the arc along its outer
// edge. Each fades out by its own parameter as the Opus is fired.
void BuildPlacementGuide(const BoardValues& v, engine::GameObject* content) {
    constexpr float kSpan = 90.0f;           // degrees, the player's sector
    constexpr float kArcWidth = 0.02f;       // units
    constexpr float kLift = 0.003f;          // units above the board, over its circles
    engine::GameObject* guide = Child(content, "Placement");
    // The sectors are built about +z; the player's side is -z.
    guide->transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    guide->transform().SetLocalPosition(glm::vec3(0, kLift, 0));
    const float inner = std::max(0.0f, v.MinPieceDist - v.PieceRadius);
    const float outer = v.MaxPieceDist + v.PieceRadius;

    engine::GameObject* floor = Child(guide, "Floor");
    auto floorMaterial = std::make_shared<engine::Material>(engine::Shading::UNLIT, v.PlacementFloorColor);
    floorMaterial->transparent = true;
    floorMaterial->dissolveInverted = true;
    auto* floorRenderer = floor->AddComponent<engine::MeshRenderer>(engine::Mesh::RingSector(inner, outer, kSpan), floorMaterial);
    // Only the box of the floor's collider is read; it takes no part in the physics.
    auto* floorBox = floor->AddComponent<engine::BoxCollider>();
    const float halfSpan = glm::radians(0.5f * kSpan);
    const float nearZ = inner * std::cos(halfSpan);
    floorBox->SetSize(glm::vec3(2.0f * outer * std::sin(halfSpan), 0.002f, outer - nearZ));
    floorBox->SetCenter(glm::vec3(0.0f, 0.0f, 0.5f * (outer + nearZ)));
    floorBox->SetIsTrigger(true);
    floorBox->SetEnabled(false);

    engine::GameObject* arc = Child(guide, "Arc");
    auto arcMaterial = std::make_shared<engine::Material>(engine::Shading::UNLIT, v.PlacementArcColor);
    arcMaterial->transparent = true;
    arcMaterial->dissolveParameter = "_Fade";
    arcMaterial->dissolveInverted = true;
    auto* arcRenderer = arc->AddComponent<engine::MeshRenderer>(engine::Mesh::RingSector(outer, outer + kArcWidth, kSpan), arcMaterial);

    // Set up before it wakes, so that it finds the floor's collider.
    guide->SetActive(false);
    auto* vfx = guide->AddComponent<PlacementVFX>();
    vfx->floor = floorRenderer;
    vfx->arc = arcRenderer;
    guide->SetActive(true);
}

engine::GameObject* BuildBoard(const BoardValues& v, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* go = scene->CreateObject("GameBoard", parent);
    engine::GameObject* content = Child(go, "Content");
    // The floor's top face is the board's plane.
    engine::GameObject* floor = Child(content, "Floor");
    floor->layer = Layer("Board");
    floor->transform().SetLocalPosition(glm::vec3(0, -0.1f, 0));
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(2 * v.FloorHalfSize, 0.2f, 2 * v.FloorHalfSize));
    box->SetFriction(0.0f);
    engine::GameObject* top = Child(content, "Surface");
    top->transform().SetLocalScale(glm::vec3(2 * (v.WallRingRadius + v.WallRingThickness), 1, 2 * (v.WallRingRadius + v.WallRingThickness)));
    top->AddComponent<engine::MeshRenderer>(engine::Mesh::Disc(), std::make_shared<engine::Material>(engine::Shading::LIT, v.BoardColor));
    for (float r : {v.FirstCircleRadius, v.SecondCircleRadius, v.ThirdCircleRadius}) {
        engine::GameObject* circle = Child(content, "Circle");
        circle->transform().SetLocalPosition(glm::vec3(0, 0.001f, 0));
        circle->transform().SetLocalScale(glm::vec3(2 * r, 1, 2 * r));
        circle->AddComponent<engine::MeshRenderer>(engine::Mesh::Ring(0.49f),
                                                    std::make_shared<engine::Material>(engine::Shading::UNLIT, glm::vec4(0.8f, 0.7f, 0.5f, 1.0f)));
    }
    engine::GameObject* rim = Child(content, "Wall Ring");
    rim->transform().SetLocalPosition(glm::vec3(0, 0.002f, 0));
    rim->AddComponent<engine::MeshRenderer>(engine::Mesh::Ring(v.WallRingRadius, v.WallRingRadius + v.WallRingThickness, 96),
                                             std::make_shared<engine::Material>(engine::Shading::LIT, v.WallColor));
    BuildPlacementGuide(v, content);
    // A glow over the third circle that flares and fades when the board appears (R plays it again).
    engine::GameObject* glow = Child(content, "Board Ring");
    glow->transform().SetLocalPosition(glm::vec3(0, 0.004f, 0));
    glow->transform().SetLocalScale(glm::vec3(2 * v.ThirdCircleRadius, 1, 2 * v.ThirdCircleRadius));
    auto glowMaterial = std::make_shared<engine::Material>(engine::Shading::UNLIT, glm::vec4(1.0f, 0.8f, 0.45f, 0.0f));
    glowMaterial->transparent = true;
    auto* boardRing = glow->AddComponent<BoardRing>();
    boardRing->r = glow->AddComponent<engine::MeshRenderer>(engine::Mesh::Ring(0.46f), glowMaterial);
    boardRing->anim = engine::AnimationCurve({{0.0f, 0.0f, 4.0f, 4.0f}, {0.2f, 0.8f, 0.0f, 0.0f}, {1.0f, 0.0f, -1.0f, -1.0f}});
    boardRing->time = 1.5f;
    engine::GameObject* ring = Child(content, "Walls");
    auto* walls = ring->AddComponent<BoardCollider>();
    walls->boardSegmentPrefab = "Prefabs/BoardSegment";

    auto* board = go->AddComponent<GameBoard>();
    board->content = content;
    board->Floor = box;
    board->FirstCircleRadius = v.FirstCircleRadius;
    board->SecondCircleRadius = v.SecondCircleRadius;
    board->ThirdCircleRadius = v.ThirdCircleRadius;
    board->PieceRadius = v.PieceRadius;
    board->EnemyPieceRadius = v.EnemyPieceRadius;
    board->MinPieceDist = v.MinPieceDist;
    board->MaxPieceDist = v.MaxPieceDist;
    go->AddComponent<GameBoardGenerator>();
    if (GeneratorDebugKey::Enabled) go->AddComponent<GeneratorDebugKey>();
    return go;
}

engine::GameObject* BuildPeg(const BoardValues& v, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* go = scene->CreateObject("Peg", parent);
    go->tag = "Wall";
    go->layer = Layer("Wall");
    auto* c = go->AddComponent<engine::CylinderCollider>();
    c->SetRadius(v.PegRadius);
    c->SetHeight(v.WallHeight);
    c->SetCenter(glm::vec3(0, 0.5f * v.WallHeight, 0));
    c->SetBounciness(v.WallBounciness);
    return go;
}

}  // namespace

void BoardContent::RegisterTemplates() {
    GameResources::EnsureLayers();
    const BoardValues v = LoadValues();
    engine::Templates::Register("Prefabs/Piece",
                                [v](engine::Transform* p) { return BuildPiece(v, p, v.PieceColor, "Prefabs/Piece"); });
    engine::Templates::Register("Prefabs/Opus",
                                [v](engine::Transform* p) { return BuildPiece(v, p, v.OpusColor, "Prefabs/Opus"); });
    engine::Templates::Register("Prefabs/Leviathan/LeviathanPiece", [v](engine::Transform* p) {
        return BuildPiece(v, p, v.LeviathanColor, "Prefabs/Leviathan/LeviathanPiece");
    });
    // The envy enemies' hunting pieces; the ascended one's pass through the Opus until its rules say otherwise.
    engine::Templates::Register("Prefabs/EnvyPiece",
                                [v](engine::Transform* p) { return BuildPiece(v, p, v.EnvyColor, "Prefabs/EnvyPiece"); });
    engine::Templates::Register("Prefabs/FulfilledEnvyPiece", [v](engine::Transform* p) {
        engine::GameObject* go = BuildPiece(v, p, v.EnvyColor, "Prefabs/FulfilledEnvyPiece");
        if (go) go->AddComponent<DontCollideWithOpus>();
        return go;
    });
    engine::Templates::Register("Prefabs/DidivPiece",
                                [v](engine::Transform* p) { return BuildPiece(v, p, v.DidivColor, "Prefabs/DidivPiece"); });
    engine::Templates::Register("Prefabs/BoardSegment", [v](engine::Transform* p) { return BuildSegment(v, p); });
    engine::Templates::Register("Prefabs/GameBoard", [v](engine::Transform* p) { return BuildBoard(v, p); });
    engine::Templates::Register("Prefabs/Peg", [v](engine::Transform* p) { return BuildPeg(v, p); });
    engine::Templates::Register("Prefabs/ClearWall", [](engine::Transform* p) -> engine::GameObject* {
        engine::Scene* scene = engine::Scene::Current();
        return scene ? scene->CreateObject("ClearWall", p) : nullptr;
    });
    // The enemies place these on the board.
    WallTemplates::Register();
    // The board's generator instantiates these.
    GeneratorTemplates::Register();
    // Obstacles and trails: nothing in a run places them yet, the generator and the developer keys can.
    BoardObjectTemplates::Register();
    // The tutorial imps' lesson objects.
    LessonObjectTemplates::Register();
}
