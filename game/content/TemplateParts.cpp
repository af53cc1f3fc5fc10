/*
 * Holds the shared steps for assembling templates: children are created in their parent's scene,
 * then given a place, a mesh or a collider. Draw goes through the positioned Child, which goes
 * through the plain one, so object creation happens in one spot. The caller keeps the root and
 * wires the returned components.
 */
#include "game/content/TemplateParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

int TemplateParts::Layer(const char* name) {
    const int layer = engine::Layers::NameToLayer(name);
    return layer < 0 ? 0 : layer;
}

engine::GameObject* TemplateParts::Child(engine::GameObject* parent, const std::string& name) {
    // Uses the parent's scene and not the current one, so parent and child cannot end up in
    // different scenes.
    return parent->GetScene()->CreateObject(name, &parent->transform());
}

engine::GameObject* TemplateParts::Child(engine::GameObject* parent, const std::string& name, const glm::vec3& at) {
    engine::GameObject* go = Child(parent, name);
    go->transform().SetLocalPosition(at);
    return go;
}

engine::MeshRenderer* TemplateParts::Draw(engine::GameObject* parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                                          const glm::vec4& colour, const glm::vec3& at, const glm::vec3& scale,
                                          engine::Shading shading) {
    engine::GameObject* go = Child(parent, name, at);
    go->transform().SetLocalScale(scale);
    return go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::make_shared<engine::Material>(shading, colour));
}

engine::BoxCollider* TemplateParts::SolidTarget(engine::GameObject* root, float size, float height, float lift) {
    root->layer = Layer("Interactable");
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(size, lift + height, size));
    // Centred between the two ends: height 0.3 and lift 0.1 give a box 0.4 tall centred at 0.1,
    // from -0.1 to 0.3.
    box->SetCenter(glm::vec3(0.0f, 0.5f * (height - lift), 0.0f));
    box->SetBounciness(0.3f);
    return box;
}
