/*
 * Reads sizes, strengths and colours once, then registers builder functions for the board
 * obstacles, the summon circle and the trail parts. The functions that need those values hold
 * their own copy, so building an object never goes back to the content file. A builder makes a
 * root object in the current scene under the given parent, adds colliders, drawn children and the
 * game component, and returns the root, or null when there is no current scene. Two steps look at
 * the live board instead: the summon circle takes its radius while it is built, and a pustule
 * finds the generator at the moment it bursts.
 */
#include "game/content/BoardObjectTemplates.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/platform/ContentReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/board/BrimstoneFragmentObj.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/board/Pentagram.h"
#include "game/board/PentagramSection.h"
#include "game/board/PustuleObj.h"
#include "game/board/SaltPillarObj.h"
#include "game/board/Trail.h"
#include "game/presentation/SummonCircle.h"

namespace {

// A post standing on the board: radius and height in units.
struct PostLook {
    float radius = 0.05f;
    float height = 0.08f;
    glm::vec4 color{1.0f};
};

// The numbers here are the fallbacks that Load hands to the reader, so a key left out of the
// content file keeps its value from this struct.
struct Values {
    PostLook fragment{0.05f, 0.07f, {0.95f, 0.75f, 0.15f, 1.0f}};
    float fragmentStrength = 0.9f;  // units²/s
    PostLook pustule{0.06f, 0.05f, {0.55f, 0.7f, 0.25f, 1.0f}};
    float pustuleBurst = 0.3f;      // the burst's strength when it pops, as a pact's burst
    PostLook pillar{0.04f, 0.2f, {0.92f, 0.92f, 0.88f, 1.0f}};
    float pentagramRadius = 0.45f;  // units from the centre to a point
    float sectionRadius = 0.1f;     // units, a point's trigger
    glm::vec4 sectionColor{0.9f, 0.1f, 0.15f, 0.35f};
    float trailHeight = 0.02f;       // units
    float trailTime = 2.0f;          // seconds a renderer point stays
    float trailVertexDistance = 0.03f;  // units between points
    glm::vec4 trailColor{0.9f, 0.35f, 0.1f, 0.8f};
    glm::vec4 summonCircleColor{0.7f, 0.05f, 0.1f, 0.3f};
};

// The look arrives by value, filled with defaults, and is overwritten key by key; a post that
// gives only a Height keeps its own default radius and colour. Both sizes are read with a lower
// limit of 0.005, so zero is not accepted as the size of a collider or mesh.
PostLook ReadPost(const engine::ContentReader& r, PostLook look) {
    look.radius = r.Float("Radius", look.radius, 0.005f, 1.0f);
    look.height = r.Float("Height", look.height, 0.005f, 1.0f);
    look.color = r.Color("Color", look.color);
    return look;
}

Values Load() {
    Values v;
    const engine::ContentReader root = engine::ContentReader::Open(BoardObjectTemplates::ContentPath);
    v.fragment = ReadPost(root["BrimstoneFragment"], v.fragment);
    // Strength sits in the same object as the fragment's radius, height and colour, but ReadPost
    // knows only what all posts share, so it is read separately. The pustule's BurstStrength works
    // the same way.
    v.fragmentStrength = root["BrimstoneFragment"].Float("Strength", v.fragmentStrength, 0.0f, 100.0f);
    v.pustule = ReadPost(root["Pustule"], v.pustule);
    v.pustuleBurst = root["Pustule"].Float("BurstStrength", v.pustuleBurst, 0.0f, 10.0f);
    v.pillar = ReadPost(root["SaltPillar"], v.pillar);
    const engine::ContentReader p = root["Pentagram"];
    v.pentagramRadius = p.Float("Radius", v.pentagramRadius, 0.05f, 1.4f);
    v.sectionRadius = p.Float("SectionRadius", v.sectionRadius, 0.01f, 0.5f);
    v.sectionColor = p.Color("SectionColor", v.sectionColor);
    v.summonCircleColor = root["SummonCircle"].Color("Color", v.summonCircleColor);
    const engine::ContentReader t = root["Trail"];
    v.trailHeight = t.Float("Height", v.trailHeight, 0.001f, 1.0f);
    v.trailTime = t.Float("Time", v.trailTime, 0.05f, 60.0f);
    v.trailVertexDistance = t.Float("MinVertexDistance", v.trailVertexDistance, 0.001f, 1.0f);
    v.trailColor = t.Color("Color", v.trailColor);
    return v;
}

std::shared_ptr<engine::Material> Solid(const glm::vec4& color) {
    return std::make_shared<engine::Material>(engine::Shading::LIT, color);
}

// The material blends only when alpha is below 1; a colour authored with alpha 1 gives an opaque,
// unlit surface.
std::shared_ptr<engine::Material> SeeThrough(const glm::vec4& color) {
    auto material = std::make_shared<engine::Material>(engine::Shading::UNLIT, color);
    material->transparent = color.a < 1.0f;
    return material;
}

// A solid post on the board's plane: its collider and its drawn cylinder rise from the object's origin.
engine::GameObject* BuildPost(const char* name, const PostLook& look, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject(name, parent);
    auto* c = root->AddComponent<engine::CylinderCollider>();
    c->SetRadius(look.radius);
    c->SetHeight(look.height);
    // The collider is centred on its middle, so it is raised by half its height to stand on the
    // origin: the default pillar, 0.2 high, has its centre at 0.1 and reaches from 0 to 0.2.
    c->SetCenter(glm::vec3(0.0f, 0.5f * look.height, 0.0f));
    // The mesh is a child so that its scale stays off the root; scaling the root would also scale
    // the collider, whose size is already in units.
    engine::GameObject* body = scene->CreateObject("Mesh", &root->transform());
    body->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f * look.height, 0.0f));
    // The scale takes widths while the collider takes a radius, hence the doubling: radius 0.04 is
    // drawn 0.08 across. Change both together, or the post will look different from what pieces
    // hit.
    body->transform().SetLocalScale(glm::vec3(2.0f * look.radius, look.height, 2.0f * look.radius));
    body->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(), Solid(look.color));
    return root;
}

// A disc over the whole board; its owner scales it down as the circle shrinks.
engine::GameObject* BuildSummonCircle(const Values& v, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("SummonCircle", parent);
    root->AddComponent<SummonCircle>();
    const GameBoard* board = GameBoard::Instance.Get();
    // The board's radius is read once, as the circle is built, and later changes to it do not
    // reach this disc. Without a board, or with a radius that is not positive, the disc gets
    // radius 1.
    const float edge = board && board->ThirdCircleRadius > 0.0f ? board->ThirdCircleRadius : 1.0f;
    engine::GameObject* disc = scene->CreateObject("Disc", &root->transform());
    // Lifted a little higher than the pentagram's marks, which lie at 0.002, so that the two kinds
    // of flat disc do not share a plane when their roots stand at the same height.
    disc->transform().SetLocalPosition(glm::vec3(0.0f, 0.003f, 0.0f));
    // The full size is kept on the disc and the root stays at scale 1, so the root's scale reads
    // as a fraction: with edge 1 the disc is 2 across, and a root scaled to 0.5 shows a circle of
    // radius 0.5.
    disc->transform().SetLocalScale(glm::vec3(2.0f * edge));
    disc->AddComponent<engine::MeshRenderer>(engine::Mesh::Disc(), SeeThrough(v.summonCircleColor));
    return root;
}

// Sections are placed evenly round a circle, each a trigger with a flat mark, and handed to the
// Pentagram component as they are made. The lines between them are only drawn and have no
// colliders.
engine::GameObject* BuildPentagram(const Values& v, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("Pentagram", parent);
    auto* pentagram = root->AddComponent<Pentagram>();
    for (int i = 0; i < BoardObjectTemplates::PentagramPoints; ++i) {
        // Angles start at +Z and turn towards +X in steps of 72 degrees. With the default radius
        // 0.45, point 0 lies at (0, 0, 0.45) and point 1 at about (0.428, 0, 0.139).
        const float a = glm::two_pi<float>() * float(i) / float(BoardObjectTemplates::PentagramPoints);
        engine::GameObject* point = scene->CreateObject("Section", &root->transform());
        point->transform().SetLocalPosition(glm::vec3(std::sin(a), 0.0f, std::cos(a)) * v.pentagramRadius);
        auto* trigger = point->AddComponent<engine::CylinderCollider>();
        trigger->SetRadius(v.sectionRadius);
        trigger->SetHeight(0.2f);
        // A trigger reports contact without blocking, so pieces can pass over a section.
        trigger->SetIsTrigger(true);
        engine::GameObject* mark = scene->CreateObject("Mark", &point->transform());
        mark->transform().SetLocalPosition(glm::vec3(0.0f, 0.002f, 0.0f));
        mark->transform().SetLocalScale(glm::vec3(2.0f * v.sectionRadius));
        mark->AddComponent<engine::MeshRenderer>(engine::Mesh::Disc(), SeeThrough(v.sectionColor));
        // The list follows the circle: entry i is the point at i × 72 degrees, so neighbours in
        // the list are neighbours on the board, not neighbours along the star's lines.
        pentagram->pentagonSections.emplace_back(point->AddComponent<PentagramSection>());
    }
    // The star's lines, drawn from each point to the one two along.
    for (int i = 0; i < BoardObjectTemplates::PentagramPoints; ++i) {
        // The index i + 2 needs no wrapping because sine and cosine repeat after a full turn: for
        // i = 4 it is 6, or 432 degrees, the same place as point 1.
        const float a = glm::two_pi<float>() * float(i) / 5.0f, b = glm::two_pi<float>() * float(i + 2) / 5.0f;
        const glm::vec3 from = glm::vec3(std::sin(a), 0.0f, std::cos(a)) * v.pentagramRadius;
        const glm::vec3 to = glm::vec3(std::sin(b), 0.0f, std::cos(b)) * v.pentagramRadius;
        engine::GameObject* line = scene->CreateObject("Line", &root->transform());
        line->transform().SetLocalPosition((from + to) * 0.5f + glm::vec3(0.0f, 0.001f, 0.0f));
        // glm's look-at turns the local Z axis onto the line, which is why the length goes into
        // the Z scale below. The line lies flat, so it is never parallel to the up vector, and the
        // radius limit of at least 0.05 keeps the two ends apart, so normalize has a length to
        // divide by.
        line->transform().SetLocalRotation(glm::quatLookAt(glm::normalize(to - from), glm::vec3(0.0f, 1.0f, 0.0f)));
        // With radius 0.45 each line comes out about 0.856 long.
        line->transform().SetLocalScale(glm::vec3(0.008f, 0.002f, glm::length(to - from)));
        // The lines use the section colour at twice its alpha, 0.35 becoming 0.7, to stand out
        // from the marks. From a section alpha of 0.5 upwards the product reaches 1 and SeeThrough
        // makes the lines opaque.
        line->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), SeeThrough(v.sectionColor * glm::vec4(1, 1, 1, 2)));
    }
    return root;
}

engine::GameObject* BuildTrail(const Values& v, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("Trail", parent);
    // The tube's mesh is the trail's own; the renderer child lays the points it is built on, and only once Init has
    // brought it to its piece.
    root->AddComponent<engine::MeshRenderer>(nullptr, SeeThrough(v.trailColor));
    engine::GameObject* head = scene->CreateObject("Renderer", &root->transform());
    auto* renderer = head->AddComponent<engine::TrailRenderer>();
    // Time and spacing together decide how many points are alive: at 1.5 units a second, 2 seconds
    // and 0.03 units allow about 100. A longer time or a smaller spacing makes the mesh heavier.
    renderer->time = v.trailTime;
    renderer->minVertexDistance = v.trailVertexDistance;
    renderer->startWidth = v.trailHeight;
    renderer->startColor = v.trailColor;
    renderer->emitting = false;
    auto* trail = root->AddComponent<Trail>();
    trail->height = v.trailHeight;
    return root;
}

// This is only the part of a trail that detects contact; it draws nothing, and its box keeps the
// collider's default size here.
engine::GameObject* BuildTrailSegment(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("TrailSegment", parent);
    // A trigger: a solid box laid right behind the piece would push the piece that lays it.
    root->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    return root;
}

}  // namespace

void BoardObjectTemplates::Register() {
    // The functions below capture these values by copy because they run long after this call has
    // returned; a reference to the local would dangle.
    const Values v = Load();
    const std::string folder = GameBoardGenerator::BoardObjectFolder;
    engine::Templates::Register(folder + "BrimstoneFragment", [v](engine::Transform* parent) {
        engine::GameObject* go = BuildPost("BrimstoneFragment", v.fragment, parent);
        if (go) go->AddComponent<BrimstoneFragmentObj>()->strength = v.fragmentStrength;
        return go;
    });
    engine::Templates::Register(folder + "Pustule", [v](engine::Transform* parent) {
        engine::GameObject* go = BuildPost("Pustule", v.pustule, parent);
        // Without a scene there is no object to subscribe on, so the null goes back to the caller
        // as it is.
        if (!go) return go;
        auto* pustule = go->AddComponent<PustuleObj>();
        // It bursts as a small blast where it stood, through the board's generator.
        const float strength = v.pustuleBurst;
        // The pointer leads into the same object that carries the pustule and its event, so the
        // handler does not outlive what it points to while that object raises the event.
        engine::Transform* at = &go->transform();
        pustule->Exploded.Subscribe(*go, engine::ListenerKey(pustule), [at, strength] {
            // Board and generator are looked up when the pustule bursts, not when it is built, so
            // a replaced board is found; if either is gone, no burst is made.
            GameBoard* board = GameBoard::Instance.Get();
            if (GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr)
                generator->CreateBurst(at->Position(), strength, nullptr, 0.0f, nullptr);
        });
        return go;
    });
    engine::Templates::Register(folder + "SaltPillar", [v](engine::Transform* parent) {
        engine::GameObject* go = BuildPost("SaltPillar", v.pillar, parent);
        if (go) go->AddComponent<SaltPillarObj>();
        return go;
    });
    engine::Templates::Register(folder + "SummonCircle",
                                [v](engine::Transform* parent) { return BuildSummonCircle(v, parent); });
    engine::Templates::Register(folder + "Pentagram", [v](engine::Transform* parent) { return BuildPentagram(v, parent); });
    engine::Templates::Register("Prefabs/Trail", [v](engine::Transform* parent) { return BuildTrail(v, parent); });
    engine::Templates::Register("Prefabs/TrailSegment", [](engine::Transform* parent) { return BuildTrailSegment(parent); });
}
