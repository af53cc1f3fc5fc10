#include "game/content/RouletteContent.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/TemplateParts.h"
#include "game/core/GameResources.h"
#include "game/presentation/LookAtCamera.h"
#include "game/progression/Lithophone.h"
#include "game/progression/MapInteractable.h"
#include "game/progression/RouletteBoard.h"
#include "game/progression/RoulettePiece.h"
#include "game/progression/RoulettePlayer.h"
#include "game/progression/RouletteSlot.h"
#include "game/progression/RouletteWall.h"

namespace {

using namespace RouletteContent;
using TemplateParts::Child;
using TemplateParts::Draw;
using TemplateParts::Layer;

constexpr float kPi = 3.14159265358979f;
constexpr float kTableWidth = 2.6f;
constexpr float kTableDepth = 2.3f;
constexpr float kTableCentreZ = -0.2f;
constexpr float kRimHeight = 0.12f;
constexpr float kRimThickness = 0.05f;
constexpr int kRimSegments = 40;
// The ramp that leads the ball onto the rim: a channel along the rim's tangent at its front, between an outer wall
// on the tangent and an inner wall that meets the rim further round; it opens towards the front right.
constexpr float kChannelWidth = 0.12f;
constexpr float kOuterWallEnd = 0.62f;   // x where the outer wall ends: the channel's mouth is past it
constexpr float kInnerWallEnd = 0.85f;
constexpr float kWallAt = 0.5f;          // x of the entry wall, across the channel
constexpr float kDividerHeight = 0.07f;
constexpr float kDividerThickness = 0.012f;
constexpr float kPocketTriggerOuter = 0.56f;  // a ball this far in has dropped into its pocket
constexpr glm::vec3 kFiringPoint{0.5f, BallRadius, -1.25f};
// A paid ball goes along the channel, onto the rim.
constexpr glm::vec3 kLaunch{-1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kEyeAt{0.0f, 0.55f, 0.05f};
constexpr float kEyeRadius = 0.11f;
constexpr float kIconScale = 0.0009f;  // world units per canvas unit of a pocket's icon

const glm::vec4 kFelt{0.08f, 0.22f, 0.14f, 1.0f};
const glm::vec4 kWood{0.33f, 0.18f, 0.09f, 1.0f};
const glm::vec4 kBrass{0.78f, 0.62f, 0.28f, 1.0f};
const glm::vec4 kBone{0.93f, 0.9f, 0.82f, 1.0f};
const glm::vec4 kIris{0.75f, 0.1f, 0.12f, 1.0f};
const glm::vec4 kPupil{0.03f, 0.02f, 0.02f, 1.0f};
const glm::vec4 kGate{0.55f, 0.12f, 0.45f, 1.0f};
const glm::vec4 kLeave{0.35f, 0.45f, 0.6f, 1.0f};
const glm::vec4 kDoor{0.45f, 0.08f, 0.12f, 1.0f};
const glm::vec4 kStone{0.55f, 0.55f, 0.6f, 1.0f};

// A solid box, drawn, on the board's layer; `turn` about the vertical (radians).
engine::GameObject* Block(engine::GameObject* parent, const char* name, const glm::vec3& at, const glm::vec3& size,
                          float turn, const glm::vec4& colour, float bounce = 0.3f) {
    engine::GameObject* go = Child(parent, name, at);
    go->layer = Layer("Board");
    go->transform().SetLocalRotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetFriction(0.05f);
    box->SetBounciness(bounce);
    Draw(go, "Mesh", engine::Mesh::Box(), colour, glm::vec3(0.0f), size);
    return go;
}

// The direction of angle a (radians) in the board's plane: 0 along +z, growing towards +x.
glm::vec3 Along(float a) { return glm::vec3(std::sin(a), 0.0f, std::cos(a)); }

// The static bowl: the table's floor, the rim with its front opening, and the chute that leads the ball from the
// firing point to the opening.
void BuildBowl(engine::GameObject* content) {
    engine::GameObject* floor = Child(content, "Floor", glm::vec3(0.0f, -0.1f, kTableCentreZ));
    floor->layer = Layer("Board");
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(kTableWidth, 0.2f, kTableDepth));
    box->SetFriction(0.05f);
    Draw(content, "Table", engine::Mesh::Box(), kWood, glm::vec3(0.0f, -0.03f, kTableCentreZ),
         glm::vec3(kTableWidth, 0.06f, kTableDepth));
    Draw(content, "Felt", engine::Mesh::Disc(64), kFelt, glm::vec3(0.0f, 0.001f, 0.0f),
         glm::vec3(2.0f * (RimRadius + kRimThickness), 1.0f, 2.0f * (RimRadius + kRimThickness)), engine::Shading::UNLIT);

    const float step = 2.0f * kPi / float(kRimSegments);
    const float mid = RimRadius + 0.5f * kRimThickness;
    const float innerFace = -RimRadius + kChannelWidth;  // z of the inner wall's face
    const float innerStart = std::sqrt(RimRadius * RimRadius - innerFace * innerFace);
    for (int i = 0; i < kRimSegments; ++i) {
        const float a = step * (float(i) + 0.5f);
        const glm::vec3 at = Along(a) * mid;
        // The front right stays open: the channel's outer wall stands there instead.
        if (at.z < 0.0f && at.x > -0.5f * step * mid && at.x < innerStart + 0.5f * step * mid) continue;
        Block(content, "Rim", at + glm::vec3(0.0f, 0.5f * kRimHeight, 0.0f),
              glm::vec3(step * mid * 1.08f, kRimHeight, kRimThickness), a, kWood);
    }
    // Back past the last rim block before the opening, so the two meet without a gap.
    const float outerStart = -1.6f * step * mid;
    Block(content, "ChannelOuter",
          glm::vec3(0.5f * (outerStart + kOuterWallEnd), 0.5f * kRimHeight, -RimRadius - 0.5f * kRimThickness),
          glm::vec3(kOuterWallEnd - outerStart, kRimHeight, kRimThickness), 0.0f, kWood);
    Block(content, "ChannelInner",
          glm::vec3(0.5f * (innerStart + kInnerWallEnd), 0.5f * kRimHeight, innerFace + 0.5f * kRimThickness),
          glm::vec3(kInnerWallEnd - innerStart, kRimHeight, kRimThickness), 0.0f, kWood);
}

// The turning wheel: the hub, the dividers and the pockets between them, each with its cover, its icon and its
// trigger.
engine::GameObject* BuildWheel(engine::GameObject* content) {
    engine::GameObject* wheel = Child(content, "Wheel");
    auto* body = wheel->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    engine::GameObject* hub = Child(wheel, "Hub", glm::vec3(0.0f, 0.06f, 0.0f));
    hub->layer = Layer("Board");
    auto* hubCollider = hub->AddComponent<engine::CylinderCollider>();
    hubCollider->SetRadius(HubRadius);
    hubCollider->SetHeight(0.12f);
    hubCollider->SetFriction(0.05f);
    hubCollider->SetBounciness(0.1f);
    Draw(hub, "Mesh", engine::Mesh::Cylinder(48), kWood, glm::vec3(0.0f), glm::vec3(2.0f * HubRadius, 0.12f, 2.0f * HubRadius));
    Draw(hub, "Cap", engine::Mesh::Cylinder(48), kBrass, glm::vec3(0.0f, 0.07f, 0.0f),
         glm::vec3(0.6f * HubRadius, 0.04f, 0.6f * HubRadius));

    const float sector = 2.0f * kPi / float(PocketCount);
    const float dividerLength = PocketOuterRadius - HubRadius;
    for (int i = 0; i < PocketCount; ++i) {
        const float edge = sector * float(i);
        Block(wheel, "Divider", Along(edge) * (HubRadius + 0.5f * dividerLength) + glm::vec3(0.0f, 0.5f * kDividerHeight, 0.0f),
              glm::vec3(kDividerThickness, kDividerHeight, dividerLength), edge, kBrass, 0.2f);

        const float centre = edge + 0.5f * sector;
        engine::GameObject* pocket = Child(wheel, "Pocket");
        pocket->transform().SetLocalRotation(glm::angleAxis(centre, glm::vec3(0, 1, 0)));
        pocket->layer = Layer("Board");
        auto* slot = pocket->AddComponent<RouletteSlot>();
        // The cover lies on the felt between the dividers.
        slot->slotCover = Draw(pocket, "Cover", engine::Mesh::RingSector(HubRadius / (2.0f * PocketOuterRadius), 0.5f,
                                                                         glm::degrees(sector) - 1.0f, 8),
                               kBone, glm::vec3(0.0f, 0.003f, 0.0f),
                               glm::vec3(2.0f * PocketOuterRadius, 1.0f, 2.0f * PocketOuterRadius), engine::Shading::UNLIT);
        // The trigger fills the pocket's inner part: a ball in it has dropped in.
        const float triggerDepth = kPocketTriggerOuter - HubRadius;
        auto* zone = pocket->AddComponent<engine::BoxCollider>();
        zone->SetIsTrigger(true);
        zone->SetCenter(glm::vec3(0.0f, 0.05f, HubRadius + 0.5f * triggerDepth));
        zone->SetSize(glm::vec3(2.0f * std::sin(0.5f * sector) * HubRadius, 0.1f, triggerDepth));
        // The pool's icon lies flat near the pocket's outer end.
        engine::GameObject* icon = Child(pocket, "Icon", glm::vec3(0.0f, 0.006f, 0.5f * (kPocketTriggerOuter + PocketOuterRadius)));
        icon->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                                           glm::angleAxis(kPi, glm::vec3(0, 0, 1)));
        icon->transform().SetLocalScale(glm::vec3(kIconScale));
        icon->AddComponent<engine::RectTransform>()->sizeDelta = glm::vec2(110.0f, 110.0f);
        icon->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WORLD_SPACE;
        engine::GameObject* picture = Child(icon, "Image");
        picture->AddComponent<engine::RectTransform>()->Stretch();
        slot->img = picture->AddComponent<engine::Image>();
    }
    return wheel;
}

// The entry wall across the chute: a gate the ball stops against, and in front of it the trigger that takes the
// spin's price.
engine::GameObject* BuildWall(engine::GameObject* content) {
    const float channelZ = -RimRadius + 0.5f * kChannelWidth;
    engine::GameObject* wall = Child(content, "RouletteWall", glm::vec3(kWallAt, 0.0f, channelZ));
    wall->layer = Layer("Board");
    auto* gate = wall->AddComponent<engine::BoxCollider>();
    gate->SetSize(glm::vec3(0.03f, kRimHeight, kChannelWidth));
    gate->SetCenter(glm::vec3(0.0f, 0.5f * kRimHeight, 0.0f));
    Draw(wall, "Gate", engine::Mesh::Box(), kGate, glm::vec3(0.0f, 0.5f * kRimHeight, 0.0f),
         glm::vec3(0.03f, kRimHeight, kChannelWidth));
    // The trigger stands on the mouth's side of the gate, so a ball meets it before the gate.
    auto* trigger = wall->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter(glm::vec3(0.05f, 0.5f * kRimHeight, 0.0f));
    trigger->SetSize(glm::vec3(0.07f, kRimHeight, kChannelWidth));
    auto* component = wall->AddComponent<RouletteWall>();
    engine::GameObject* dir = Child(content, "FiringDirection", glm::vec3(kWallAt, 0.0f, channelZ));
    dir->transform().SetRotation(engine::LookRotation(kLaunch));
    component->firingDir = dir;
    return wall;
}

// Zaviz Idaveduroz: an eye above the hub, whose iris turns after the ball.
engine::GameObject* BuildEye(engine::GameObject* content) {
    engine::GameObject* eye = Child(content, "RuravEye", kEyeAt);
    Draw(eye, "White", engine::Mesh::Sphere(), kBone, glm::vec3(0.0f), glm::vec3(2.0f * kEyeRadius));
    Draw(eye, "Iris", engine::Mesh::Sphere(), kIris, glm::vec3(0.0f, 0.0f, 0.8f * kEyeRadius),
         glm::vec3(1.1f * kEyeRadius, 1.1f * kEyeRadius, 0.5f * kEyeRadius));
    Draw(eye, "Pupil", engine::Mesh::Sphere(), kPupil, glm::vec3(0.0f, 0.0f, 0.98f * kEyeRadius),
         glm::vec3(0.5f * kEyeRadius, 0.5f * kEyeRadius, 0.2f * kEyeRadius), engine::Shading::UNLIT);
    return eye;
}

// The lithophone: four stone bars right of the wheel, shorter for higher notes. The pointer finds them; the ball
// passes through.
void BuildStones(engine::GameObject* room) {
    for (int id = 0; id < 4; ++id) {
        const float length = 0.36f - 0.05f * float(id);
        engine::GameObject* stone = Child(room, "Lithophone", glm::vec3(1.15f, 0.03f, -0.45f + 0.2f * float(id)));
        stone->layer = Layer("Interactable");
        auto* box = stone->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(length, 0.06f, 0.12f));
        box->SetIsTrigger(true);
        Draw(stone, "Bar", engine::Mesh::Box(), kStone * glm::vec4(glm::vec3(0.85f + 0.05f * float(id)), 1.0f),
             glm::vec3(0.0f), glm::vec3(length, 0.05f, 0.1f));
        auto* bar = stone->AddComponent<Lithophone>();
        bar->id = id;
        bar->note = std::string(StoneNotePrefix) + std::to_string(id);
    }
}

engine::GameObject* BuildBoard(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* go = scene->CreateObject("RouletteBoard", parent);
    engine::GameObject* content = Child(go, "Content");
    BuildBowl(content);
    engine::GameObject* wheel = BuildWheel(content);
    engine::GameObject* wall = BuildWall(content);
    engine::GameObject* eye = BuildEye(content);
    engine::GameObject* room = Child(content, "Scenery");
    BuildStones(room);
    engine::GameObject* firing = Child(content, "FiringPoint", kFiringPoint);
    Draw(content, "Mark", engine::Mesh::Ring(0.4f), kBrass, glm::vec3(kFiringPoint.x, 0.002f, kFiringPoint.z),
         glm::vec3(4.0f * BallRadius, 1.0f, 4.0f * BallRadius), engine::Shading::UNLIT);
    auto* sound = go->AddComponent<engine::AudioSource>();
    sound->clip = engine::AudioClip::Load(std::string("SFX/") + WheelSound);
    sound->loop = true;

    auto* board = go->AddComponent<RouletteBoard>();
    board->content = content;
    board->rouletteWheel = wheel->GetComponent<engine::Rigidbody>();
    board->wheelSpeed = WheelSpeed;
    board->FiringPoint = firing;
    board->Wall = wall;
    board->eye = eye;
    return go;
}

engine::GameObject* BuildBall(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* go = scene->CreateObject("Piece", parent);
    go->layer = Layer("Piece");
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(BallMass);
    rb->SetLinearDamping(0.0f);
    rb->SetConstraints(engine::RigidbodyConstraints::FREEZE_ROTATION);
    auto* solid = go->AddComponent<engine::SphereCollider>();
    solid->SetRadius(BallRadius);
    solid->SetFriction(0.05f);
    solid->SetBounciness(0.35f);
    auto unfired = std::make_shared<engine::Material>(engine::Shading::LIT, kBone * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    engine::MeshRenderer* mesh = Draw(go, "Mesh", engine::Mesh::Sphere(), kBone, glm::vec3(0.0f), glm::vec3(2.0f * BallRadius));
    auto fired = mesh->material;
    mesh->material = unfired;
    engine::GameObject* plane = Child(go, "FiringPlane");
    engine::GameObject* arrow = Child(plane, "Arrow", glm::vec3(0.0f, (0.005f - BallRadius) / 0.1f, 0.1f));
    arrow->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    arrow->transform().SetLocalScale(glm::vec3(0.1f, 0.2f, 1.0f));
    arrow->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(),
                                              std::make_shared<engine::Material>(engine::Shading::UNLIT, kBrass));
    plane->SetActive(false);
    engine::GameObject* trail = Child(go, "Trail");
    trail->SetActive(false);
    auto* piece = go->AddComponent<RoulettePiece>();
    piece->firingPlaneObj = plane;
    piece->trailEffect = trail;
    piece->pieceMesh = mesh;
    piece->mainMaterial = fired;
    return go;
}

// A flicked piece's target whose pivot stands `lift` above the board's plane: its collider reaches down to it.
engine::GameObject* BuildTarget(engine::Transform* parent, const char* name, const glm::vec4& colour, float lift,
                                const char* sign) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject(name, parent);
    constexpr float kSize = 0.26f, kHeight = 0.3f;
    TemplateParts::SolidTarget(root, kSize, kHeight, lift);
    Draw(root, "Body", engine::Mesh::Box(), colour, glm::vec3(0.0f, 0.5f * (0.25f - lift), 0.0f),
         glm::vec3(0.8f * kSize, lift + 0.25f, 0.3f * kSize));
    Draw(root, "Frame", engine::Mesh::Box(), kWood, glm::vec3(0.0f, 0.25f, 0.0f), glm::vec3(kSize, 0.04f, 0.34f * kSize));
    engine::GameObject* label = Child(root, "Sign", glm::vec3(0.0f, 0.36f, 0.0f));
    label->transform().SetLocalScale(glm::vec3(0.0012f));
    label->AddComponent<engine::RectTransform>()->sizeDelta = glm::vec2(300.0f, 90.0f);
    label->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WORLD_SPACE;
    label->AddComponent<LookAtCamera>();
    engine::GameObject* text = Child(label, "Text");
    text->AddComponent<engine::RectTransform>()->Stretch();
    auto* words = text->AddComponent<engine::Label>(sign);
    words->fontSize = 60.0f;
    words->fontStyle = engine::FontStyle::BOLD;
    words->color = kBrass;
    root->AddComponent<MapInteractable>();
    return root;
}

}  // namespace

void RouletteContent::RegisterTemplates() {
    GameResources::EnsureLayers();
    engine::Templates::Register(BoardPath, BuildBoard);
    engine::Templates::Register(BallPath, BuildBall);
    engine::Templates::Register(LeavePath, [](engine::Transform* p) {
        return BuildTarget(p, "LeaveInteractable", kLeave, 0.1612f, "LEAVE");
    });
    engine::Templates::Register(DoorPath, [](engine::Transform* p) {
        return BuildTarget(p, "RouletteInteractable", kDoor, 0.115f, "ROULETTE");
    });
}

void RouletteContent::SetUpShooter(RoulettePlayer& shooter) {
    shooter.piecePrefab = BallPath;
    shooter.firingMultiplier = FiringMultiplier;
    shooter.maxFiringStrength = MaxFiringStrength;
}
