#include "game/content/GeneratorTemplates.h"

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Content.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/Aura.h"
#include "game/board/AuraKind.h"
#include "game/board/AuraOpusDetection.h"
#include "game/board/Bolt.h"
#include "game/board/Pulse.h"
#include "game/board/RedirectionAura.h"

namespace {

using Json = nlohmann::json;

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
};

struct BoltValues {
    float colliderRadius = 0.02f;  // units
    float mass = 0.05f;            // kg
    float headLength = 0.06f;      // units
    glm::vec4 headColor{1.0f, 0.9f, 0.5f, 1.0f};
};

glm::vec4 ReadColor(const Json& j, const char* key, glm::vec4 fallback) {
    if (!j.contains(key)) return fallback;
    const Json& c = j.at(key);
    if (!c.is_array() || c.size() != 4) {
        engine::Log::Error(std::string("Generator templates: ") + key + " is not a colour of four numbers.");
        return fallback;
    }
    for (const auto& v : c)
        if (!v.is_number()) {
            engine::Log::Error(std::string("Generator templates: ") + key + " is not a colour of four numbers.");
            return fallback;
        }
    return glm::vec4(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
}

float ReadFloat(const Json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j.at(key).is_number()) {
        engine::Log::Error(std::string("Generator templates: ") + key + " is not a number.");
        return fallback;
    }
    return j.at(key).get<float>();
}

Json LoadContent() {
    const std::string path = engine::Content::Find(GeneratorTemplates::ContentPath, {".json"});
    if (path.empty()) {
        engine::Log::Error(std::string("Generator templates: no ") + GeneratorTemplates::ContentPath +
                           " in the content folder; using plain looks.");
        return Json::object();
    }
    std::ifstream file(path);
    Json root = Json::parse(file, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("Generator templates: " + path + " is not a JSON object; using plain looks.");
        return Json::object();
    }
    return root;
}

std::shared_ptr<engine::Material> SeeThrough(const glm::vec4& color) {
    auto material = std::make_shared<engine::Material>(engine::Shading::UNLIT, color);
    material->transparent = true;
    return material;
}

engine::GameObject* BuildAura(const AuraKindEntry& kind, const AuraLook& look, const OpusDetectionValues& opus,
                              engine::Transform* parent) {
    const std::string name = kind.Template;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject(name, parent);
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    Aura* aura = kind.AddComponent(*root);

    // The visual sphere is 1 across, so its scale is the trigger's diameter; the circle on the board rides in it.
    engine::GameObject* sphere = scene->CreateObject("Sphere", &root->transform());
    sphere->AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(), SeeThrough(look.color));
    aura->sphere = sphere;
    engine::GameObject* circle = scene->CreateObject("Circle", &sphere->transform());
    auto* circleRenderer = circle->AddComponent<engine::MeshRenderer>(engine::Mesh::Ring(0.9f), SeeThrough(look.circleColor));

    if (auto* redirection = dynamic_cast<RedirectionAura*>(aura)) {
        // The arrow lies in the aura's sphere (1 across), so it grows and shrinks with the aura.
        engine::GameObject* arrow = scene->CreateObject("Arrow", &sphere->transform());
        engine::GameObject* shaft = scene->CreateObject("Shaft", &arrow->transform());
        shaft->transform().SetLocalScale(glm::vec3(0.12f, 0.02f, 0.6f));
        shaft->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), SeeThrough(look.arrowColor));
        engine::GameObject* head = scene->CreateObject("Head", &arrow->transform());
        head->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.3f));
        head->transform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        head->transform().SetLocalScale(glm::vec3(0.3f, 0.02f, 0.3f));
        head->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), SeeThrough(look.arrowColor));
        redirection->arrow = arrow;
    }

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
    collider->SetFriction(0.0f);

    engine::GameObject* head = scene->CreateObject("Head", &root->transform());
    head->transform().SetLocalScale(glm::vec3(values.colliderRadius * 2.0f, values.colliderRadius * 2.0f, values.headLength));
    head->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                             std::make_shared<engine::Material>(engine::Shading::UNLIT, values.headColor));
    bolt->boltHead = head;
    return root;
}

engine::GameObject* BuildPulse(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("Pulse", parent);
    root->AddComponent<Pulse>();
    return root;
}

}  // namespace

void GeneratorTemplates::Register() {
    const Json root = LoadContent();
    const Json empty = Json::object();
    const Json& auras = root.contains("Auras") && root.at("Auras").is_object() ? root.at("Auras") : empty;

    OpusDetectionValues opus;
    if (root.contains("OpusDetection") && root.at("OpusDetection").is_object()) {
        const Json& o = root.at("OpusDetection");
        opus.alphaEmpty1 = ReadFloat(o, "AlphaEmpty1", opus.alphaEmpty1);
        opus.alphaEmpty2 = ReadFloat(o, "AlphaEmpty2", opus.alphaEmpty2);
        opus.oscillationFrequency = ReadFloat(o, "OscillationFrequency", opus.oscillationFrequency);
        opus.opusIncrease = ReadFloat(o, "OpusIncrease", opus.opusIncrease);
    }

    for (const AuraKindEntry& kind : AuraKinds) {
        const std::string name = kind.Template;
        AuraLook look;
        if (auras.contains(name) && auras.at(name).is_object()) {
            look.color = ReadColor(auras.at(name), "Color", look.color);
            look.circleColor = ReadColor(auras.at(name), "CircleColor", look.circleColor);
            look.arrowColor = ReadColor(auras.at(name), "ArrowColor", look.arrowColor);
        }
        engine::Templates::Register(AuraTemplatePath(kind.Kind), [kind, look, opus](engine::Transform* parent) {
            return BuildAura(kind, look, opus, parent);
        });
    }

    BoltValues bolt;
    if (root.contains("Bolt") && root.at("Bolt").is_object()) {
        const Json& b = root.at("Bolt");
        bolt.colliderRadius = ReadFloat(b, "ColliderRadius", bolt.colliderRadius);
        bolt.mass = ReadFloat(b, "Mass", bolt.mass);
        bolt.headLength = ReadFloat(b, "HeadLength", bolt.headLength);
        bolt.headColor = ReadColor(b, "HeadColor", bolt.headColor);
    }
    engine::Templates::Register("Prefabs/Bolt", [bolt](engine::Transform* parent) { return BuildBolt(bolt, parent); });
    engine::Templates::Register("Prefabs/Pulse", [](engine::Transform* parent) { return BuildPulse(parent); });
}
