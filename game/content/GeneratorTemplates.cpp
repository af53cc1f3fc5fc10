/*
 * Reads the tuning for auras, bolts and arcs and registers a builder for each aura kind in the
 * AuraKinds table, and for the bolt, the pulse and the arc. The builders keep copies of what was
 * read and assemble their objects on demand in the current scene, returning null when there is
 * none. They also do the wiring: components are given pointers to the renderers, bodies and child
 * objects made beside them, so a part has to exist before the component that refers to it is
 * filled in.
 */
#include "game/content/GeneratorTemplates.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/ContentReader.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/Aura.h"
#include "game/board/AuraKind.h"
#include "game/board/AuraOpusDetection.h"
#include "game/board/Bolt.h"
#include "game/board/Pulse.h"
#include "game/board/RedirectionAura.h"
#include "game/presentation/Arc.h"
#include "game/presentation/utility/Rotate.h"

namespace {


// One set of these values is read and shared by all aura kinds, unlike the looks below, which each
// kind has for itself.
struct OpusDetectionValues {
    float alphaEmpty1 = 0.075f;
    float alphaEmpty2 = 0.15f;
    float oscillationFrequency = 2.0f;
    float opusIncrease = 0.2f;
};

struct AuraLook {
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.12f};
    glm::vec4 circleColor{1.0f, 1.0f, 1.0f, 0.1f};
    glm::vec4 arrowColor{1.0f, 1.0f, 1.0f, 0.8f};  // the redirection aura's arrow
    int spokes = 0;  // bars across the circle
};

// Bounciness has no key in the content file, so bolts from this template keep the value given
// here; the other fields are defaults that the file can replace.
struct BoltValues {
    float colliderRadius = 0.02f;  // units
    float mass = 0.05f;            // kg
    float headLength = 0.06f;      // units
    // 0..1. A bolt that a listener keeps past a hit flies on off what it hit; Bullet multiplies this with the other
    // side's, so at 0 a kept bolt would stop dead at a wall and idle to its safety time.
    float bounciness = 1.0f;
    glm::vec4 headColor{1.0f, 0.9f, 0.5f, 1.0f};
};

// The material is marked transparent whatever the alpha, even at 1, so blending does not depend on
// the colour it starts with.
std::shared_ptr<engine::Material> SeeThrough(const glm::vec4& color) {
    auto material = std::make_shared<engine::Material>(engine::Shading::UNLIT, color);
    material->transparent = true;
    return material;
}

// Builds one aura of any kind. The kind's table entry adds the right Aura component, and the rest
// is shared, apart from the rotator and the arrow that some kinds get. The trigger on the root and
// the visible sphere are separate, and neither is given a size here.
engine::GameObject* BuildAura(const AuraKindEntry& kind, const AuraLook& look, const OpusDetectionValues& opus,
                              engine::Transform* parent) {
    const std::string name = kind.Template;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject(name, parent);
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    // The spinning kinds carry their rotator before the aura, which fetches it when it is set up.
    if (kind.Kind == AuraKind::CENSORSHIP || kind.Kind == AuraKind::PRIDE)
        root->AddComponent<Brackenfold::Utility::Rotate>();
    Aura* aura = kind.AddComponent(*root);

    // The visual sphere is 1 across, so its scale is the trigger's diameter; the circle on the board rides in it.
    engine::GameObject* sphere = scene->CreateObject("Sphere", &root->transform());
    sphere->AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(), SeeThrough(look.color));
    aura->sphere = sphere;
    engine::GameObject* circle = scene->CreateObject("Circle", &sphere->transform());
    auto* circleRenderer = circle->AddComponent<engine::MeshRenderer>(engine::Mesh::Ring(0.9f), SeeThrough(look.circleColor));
    // Spokes across the circle, so that a spinning aura is seen to spin and the kinds differ by more than colour.
    for (int i = 0; i < look.spokes; ++i) {
        engine::GameObject* spoke = scene->CreateObject("Spoke", &sphere->transform());
        // Each bar crosses the whole circle, so half a turn is enough to spread them: three spokes
        // stand at 0, 60 and 120 degrees. A full turn would lay bars over each other when their
        // number is even.
        spoke->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(180.0f * float(i) / float(look.spokes)), glm::vec3(0.0f, 1.0f, 0.0f)));
        spoke->transform().SetLocalScale(glm::vec3(0.9f, 0.01f, 0.04f));
        // Spokes take the circle's colour at three times its alpha, the default 0.1 becoming 0.3,
        // so they show up against the ring.
        spoke->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), SeeThrough(look.circleColor * glm::vec4(1, 1, 1, 3)));
    }

    // The cast finds the one component type that has an arrow to fill in. ArrowColor is read for
    // every kind, but has an effect only here.
    if (auto* redirection = dynamic_cast<RedirectionAura*>(aura)) {
        // The arrow lies in the aura's sphere (1 across), so it grows and shrinks with the aura.
        engine::GameObject* arrow = scene->CreateObject("Arrow", &sphere->transform());
        engine::GameObject* shaft = scene->CreateObject("Shaft", &arrow->transform());
        shaft->transform().SetLocalScale(glm::vec3(0.12f, 0.02f, 0.6f));
        shaft->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), SeeThrough(look.arrowColor));
        engine::GameObject* head = scene->CreateObject("Head", &arrow->transform());
        // The shaft is 0.6 long and centred, so it ends at 0.3, where the head is placed.
        head->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.3f));
        // The head is a square box; turned by 45 degrees, one corner points along the arrow. With
        // sides of 0.3 the tip lies about 0.21 past the head's centre, near 0.51.
        head->transform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        head->transform().SetLocalScale(glm::vec3(0.3f, 0.02f, 0.3f));
        head->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), SeeThrough(look.arrowColor));
        redirection->arrow = arrow;
    }

    // Added last because it needs both the circle's renderer and the aura made above.
    auto* detection = root->AddComponent<AuraOpusDetection>();
    detection->circle = circleRenderer;
    detection->aura = aura;
    detection->alphaEmpty1 = opus.alphaEmpty1;
    detection->alphaEmpty2 = opus.alphaEmpty2;
    detection->oscillationFrequency = opus.oscillationFrequency;
    detection->opusIncrease = opus.opusIncrease;
    return root;
}

engine::GameObject* BuildBolt(const BoltValues& values, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("Bolt", parent);
    // With gravity and damping off, the body loses no speed in flight; only what it hits changes
    // its motion.
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(values.mass);
    body->SetUseGravity(false);
    body->SetLinearDamping(0.0f);
    body->SetAngularDamping(0.0f);
    // Straight across the board: no climbing, no spin.
    body->SetConstraints(engine::RigidbodyConstraints::FREEZE_POSITION_Y | engine::RigidbodyConstraints::FREEZE_ROTATION);
    auto* bolt = root->AddComponent<Bolt>();
    bolt->RB = body;

    engine::GameObject* colliderObject = scene->CreateObject("Collider", &root->transform());
    auto* collider = colliderObject->AddComponent<engine::SphereCollider>();
    collider->SetRadius(values.colliderRadius);
    // Without friction a glancing hit does not slow the bolt along the surface.
    collider->SetFriction(0.0f);
    collider->SetBounciness(values.bounciness);

    engine::GameObject* head = scene->CreateObject("Head", &root->transform());
    // The head is as wide and high as the collider's diameter, 0.04 by default, and headLength
    // stretches it along Z. The length is only drawn and does not change what the bolt hits.
    head->transform().SetLocalScale(glm::vec3(values.colliderRadius * 2.0f, values.colliderRadius * 2.0f, values.headLength));
    head->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                             std::make_shared<engine::Material>(engine::Shading::UNLIT, values.headColor));
    bolt->boltHead = head;
    return root;
}

struct ArcValues {
    float noise = 0.02f;   // units
    int jumpsPerMeter = 20;
    glm::vec4 color{0.75f, 0.85f, 1.0f, 1.0f};
};

// The line renderer is made first because the Arc component is handed a pointer to it.
engine::GameObject* BuildArc(const ArcValues& values, engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("Arc", parent);
    auto* line = root->AddComponent<engine::LineRenderer>();
    // The arc's multiplier is the whole width: a unit strip thinned by it.
    line->startWidth = 1.0f;
    line->endWidth = 1.0f;
    line->startColor = values.color;
    line->endColor = values.color;
    auto* arc = root->AddComponent<Arc>();
    arc->r = line;
    arc->noise = values.noise;
    arc->jumpsPerMeter = values.jumpsPerMeter;
    return root;
}

// The template sets no values; the component keeps its own defaults until the caller changes them.
engine::GameObject* BuildPulse(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("Pulse", parent);
    root->AddComponent<Pulse>();
    return root;
}

}  // namespace

void GeneratorTemplates::Register() {
    const engine::ContentReader root = engine::ContentReader::Open(ContentPath);
    const engine::ContentReader auras = root["Auras"];

    OpusDetectionValues opus;
    const engine::ContentReader o = root["OpusDetection"];
    opus.alphaEmpty1 = o.Float("AlphaEmpty1", opus.alphaEmpty1, 0.0f, 1.0f);
    opus.alphaEmpty2 = o.Float("AlphaEmpty2", opus.alphaEmpty2, 0.0f, 1.0f);
    opus.oscillationFrequency = o.Float("OscillationFrequency", opus.oscillationFrequency, 0.0f, 100.0f);
    opus.opusIncrease = o.Float("OpusIncrease", opus.opusIncrease, 0.0f, 1.0f);

    for (const AuraKindEntry& kind : AuraKinds) {
        // The template name is also the key under "Auras", so renaming a kind's template means
        // renaming its section in the content file too.
        const std::string name = kind.Template;
        AuraLook look;
        look.color = auras[name].Color("Color", look.color);
        look.circleColor = auras[name].Color("CircleColor", look.circleColor);
        look.arrowColor = auras[name].Color("ArrowColor", look.arrowColor);
        look.spokes = auras[name].Int("Spokes", look.spokes, 0, 12);
        // Each function takes copies of its kind, look and detection values, because look is a new
        // local in every pass of the loop and opus ends with this call.
        engine::Templates::Register(AuraTemplatePath(kind.Kind), [kind, look, opus](engine::Transform* parent) {
            return BuildAura(kind, look, opus, parent);
        });
    }

    BoltValues bolt;
    const engine::ContentReader b = root["Bolt"];
    bolt.colliderRadius = b.Float("ColliderRadius", bolt.colliderRadius, 0.001f, 1.0f);
    bolt.mass = b.Float("Mass", bolt.mass, 0.001f, 100.0f);
    bolt.headLength = b.Float("HeadLength", bolt.headLength, 0.001f, 1.0f);
    bolt.headColor = b.Color("HeadColor", bolt.headColor);
    engine::Templates::Register("Prefabs/Bolt", [bolt](engine::Transform* parent) { return BuildBolt(bolt, parent); });
    engine::Templates::Register("Prefabs/Pulse", [](engine::Transform* parent) { return BuildPulse(parent); });

    ArcValues arc;
    const engine::ContentReader a = root["Arc"];
    arc.noise = a.Float("Noise", arc.noise, 0.0f, 1.0f);
    // The lower limit of 1 rules out an arc with no jumps at all.
    arc.jumpsPerMeter = a.Int("JumpsPerMeter", arc.jumpsPerMeter, 1, 1000);
    arc.color = a.Color("Color", arc.color);
    engine::Templates::Register("Prefabs/Arc", [arc](engine::Transform* parent) { return BuildArc(arc, parent); });
}
