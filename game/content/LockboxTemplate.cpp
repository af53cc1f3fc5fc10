/*
 * Builds the lockbox from primitive meshes and wires its parts into the Lockbox and SigilSlot
 * components that run it. The root carries the box's trigger and the Lockbox; the hinge and the
 * slots are its separate children, so turning the lid leaves the slots where they are. Register
 * only stores the builder, and each call of it makes a fresh box in the current scene, or returns
 * null if there is none.
 */
#include "game/content/LockboxTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/modifiers/Lockbox.h"
#include "game/modifiers/SigilSlot.h"

namespace {

constexpr glm::vec3 kBoxSize{0.42f, 0.08f, 0.16f};  // units
// With three slots, the outer colliders end 0.1885 from the middle, inside the box's half width of
// 0.21. A wider spacing or more slots needs a wider box.
constexpr float kSlotSpacing = 0.13f;                 // units between slot centres
constexpr glm::vec4 kWood{0.32f, 0.18f, 0.1f, 1.0f};
constexpr glm::vec4 kBrass{0.85f, 0.65f, 0.25f, 1.0f};
constexpr glm::vec4 kSigil{0.85f, 0.15f, 0.2f, 1.0f};

// Makes a new material on each call, so recolouring one part leaves the others alone.
std::shared_ptr<engine::Material> Lit(const glm::vec4& colour) {
    return std::make_shared<engine::Material>(engine::Shading::LIT, colour);
}

// An unknown layer name gives a negative number; layer 0 is used instead.
int InteractableLayer() {
    const int layer = engine::Layers::NameToLayer("Interactable");
    return layer < 0 ? 0 : layer;
}

// The position and size are local to the parent, so under a scaled parent both are multiplied by
// its scale.
engine::GameObject* Part(engine::Scene& scene, const char* name, engine::Transform* parent, const glm::vec3& at,
                         const glm::vec3& size, const glm::vec4& colour, std::shared_ptr<engine::Mesh> mesh) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalScale(size);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), Lit(colour));
    return go;
}

engine::GameObject* BuildLockbox(engine::Transform* parent) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->CreateObject("Lockbox", parent);
    root->layer = InteractableLayer();
    // A trigger: the pointer's ray finds it, pieces flying off the board pass through.
    auto* body = root->AddComponent<engine::BoxCollider>();
    body->SetSize(kBoxSize);
    body->SetCenter(glm::vec3(0.0f, kBoxSize.y * 0.5f, 0.0f));
    body->SetIsTrigger(true);
    auto* box = root->AddComponent<Lockbox>();
    Part(*scene, "Box", &root->transform(), glm::vec3(0.0f, kBoxSize.y * 0.5f, 0.0f), kBoxSize, kWood, engine::Mesh::Box());

    // The lid turns about the box's back edge.
    engine::GameObject* hinge = scene->CreateObject("Hinge", &root->transform());
    // The pivot sits on the top back edge, at y 0.08 and z 0.08. The lid is shifted back by the
    // same 0.08 in z, so unturned it covers the box, and its 0.01 lift rests its 0.02 thickness on
    // the top.
    hinge->transform().SetLocalPosition(glm::vec3(0.0f, kBoxSize.y, kBoxSize.z * 0.5f));
    Part(*scene, "Lid", &hinge->transform(), glm::vec3(0.0f, 0.01f, -kBoxSize.z * 0.5f),
         glm::vec3(kBoxSize.x, 0.02f, kBoxSize.z), kBrass, engine::Mesh::Box());
    box->lid = hinge;

    for (int i = 0; i < LockboxTemplate::Slots; ++i) {
        // Centres the row on the box: for three slots x is -0.13, 0 and 0.13.
        const float x = (float(i) - float(LockboxTemplate::Slots - 1) * 0.5f) * kSlotSpacing;
        engine::GameObject* slotObject = scene->CreateObject("SigilSlot", &root->transform());
        slotObject->layer = InteractableLayer();
        slotObject->transform().SetLocalPosition(glm::vec3(x, kBoxSize.y + 0.04f, 0.0f));
        // Above the box, so the pointer meets the slot before the box.
        auto* c = slotObject->AddComponent<engine::BoxCollider>();
        // Nine tenths of the spacing makes each collider 0.117 wide and leaves a gap of 0.013, so
        // neighbouring slots never overlap under the pointer.
        c->SetSize(glm::vec3(kSlotSpacing * 0.9f, 0.08f, kBoxSize.z));
        c->SetIsTrigger(true);
        auto* slot = slotObject->AddComponent<SigilSlot>();
        engine::GameObject* model = scene->CreateObject("Sigil", &slotObject->transform());
        engine::GameObject* token = Part(*scene, "Token", &model->transform(), glm::vec3(0.0f), glm::vec3(0.09f, 0.015f, 0.09f),
                                         kSigil, engine::Mesh::Cylinder());
        // The mark is a child of the scaled token, so these numbers are fractions of the token's
        // size: 0.55 of 0.015 puts it 0.00825 above the token's centre, just at its upper face,
        // and 0.7 of 0.09 makes it 0.063 long.
        Part(*scene, "Mark", &token->transform(), glm::vec3(0.0f, 0.55f, 0.0f), glm::vec3(0.7f, 0.2f, 0.15f), kBrass,
             engine::Mesh::Box());
        // Hiding the parent hides token and mark together, so the slot needs to switch just this
        // one object.
        model->SetActive(false);
        slot->sigilObj = model;
        // Slots are listed in order of rising x, so index 0 is the one at -0.13.
        box->sigilSlots.emplace_back(slot);
    }
    return root;
}

}  // namespace

void LockboxTemplate::Register() {
    engine::Templates::Register(Path, [](engine::Transform* parent) { return BuildLockbox(parent); });
}
