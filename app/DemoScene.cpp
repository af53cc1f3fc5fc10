/*
 * Composes a still picture of the game from hand-placed objects: the board and discs, an aiming
 * line, an effect, and interface parts on the screen and in the world. BuildDemoScene does it in
 * one pass, using AddMesh for the solid shapes and Widget for the screen elements. No component
 * here moves anything, so the positions are plain numbers that have to agree with each other: the
 * line, the effect and the floating number are placed to match particular discs. The button's only
 * action is to write a log line.
 */
#include "app/DemoScene.h"

#include <glm/gtc/quaternion.hpp>

#include "app/DemoStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisualEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The mesh is shared, so several objects can use the same one, but each call makes its own
// material. Changing the colour of one object later therefore leaves the others alone.
MeshRenderer* AddMesh(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::vec3 position,
                      glm::vec3 scale, Shading shading = Shading::LIT) {
    GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    return go->AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(shading, color));
}

// Both anchors are the same point, so the widget doesn't stretch with its parent and sizeDelta is
// its actual size. The position is an offset from that point.
RectTransform* Widget(Scene& scene, const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size) {
    GameObject* go = scene.CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    // The camera looks down at the board, tilted 70° from the horizontal, with a 38° field of view.
    Camera* camera = AddDemoCamera(scene, 70.0f, 7.0f);

    AddOverheadLight(scene, 0.8f);
    GameObject* lamp = scene.CreateObject("Side Light");
    lamp->transform().SetPosition(glm::vec3(-2.5f, 1.5f, -1.0f));
    auto* lampLight = lamp->AddComponent<Light>();
    lampLight->color = glm::vec3(1.0f, 0.75f, 0.5f);
    lampLight->intensity = 0.9f;
    lampLight->range = 8.0f;

    // The board: a dark table top, the felt, three circles and the edge.
    AddMesh(scene, "Table", Mesh::Cylinder(96), {0.22f, 0.14f, 0.09f, 1}, {0, -0.08f, 0}, {5.4f, 0.1f, 5.4f});
    // The felt is 0.04 thick and centred at -0.02, which puts its top at y = 0. The discs rely on
    // that: they are 0.06 thick and centred at 0.03, so they rest on it.
    AddMesh(scene, "Board", Mesh::Cylinder(64), {0.12f, 0.2f, 0.18f, 1}, {0, -0.02f, 0}, {4.4f, 0.04f, 4.4f});
    const glm::vec4 circleColors[3] = {{0.95f, 0.8f, 0.35f, 1}, {0.9f, 0.45f, 0.3f, 1}, {0.6f, 0.5f, 0.95f, 1}};
    const float radii[3] = {0.45f, 1.05f, 1.65f};
    for (int i = 0; i < 3; ++i) {
        float r = radii[i];
        // The radius is the outer edge, so the first circle runs from 0.415 to 0.45. It is raised
        // by 0.002 because two surfaces in the same plane would flicker through each other.
        AddMesh(scene, "Circle", Mesh::Ring(r - 0.035f, r, 96), circleColors[i], {0, 0.002f, 0}, {1, 1, 1}, Shading::UNLIT);
    }
    // Runs from 2.15 to 2.25 and so straddles the rim of the felt, whose radius is 4.4 / 2 = 2.2.
    AddMesh(scene, "Edge", Mesh::Ring(2.15f, 2.25f, 128), {0.85f, 0.85f, 0.8f, 1}, {0, 0.003f, 0}, {1, 1, 1}, Shading::UNLIT);

    // Discs: the player's (white, with a gold rim) and three enemies.
    auto disc = Mesh::Cylinder();
    AddMesh(scene, "Opus", disc, {0.95f, 0.95f, 0.92f, 1}, {0.0f, 0.03f, -1.3f}, {0.32f, 0.06f, 0.32f});
    // Lies at 0.062, just above the disc's top at 0.06, and runs from 0.13 to 0.17 across the
    // disc's own edge at 0.16.
    AddMesh(scene, "Opus Rim", Mesh::Ring(0.13f, 0.17f), {1.0f, 0.8f, 0.2f, 1}, {0.0f, 0.062f, -1.3f}, {1, 1, 1}, Shading::UNLIT);
    // Later parts repeat some of these positions: the floating number hangs over the first disc
    // and the effect sits at the second. Moving a disc means moving its partner too.
    const glm::vec3 enemies[3] = {{-0.7f, 0.03f, 0.5f}, {0.55f, 0.03f, 0.9f}, {0.2f, 0.03f, -0.2f}};
    for (const glm::vec3& p : enemies)
        AddMesh(scene, "Enemy", disc, {0.8f, 0.15f, 0.18f, 1}, p, {0.3f, 0.06f, 0.3f});
    AddMesh(scene, "Bolt", Mesh::Sphere(), {0.4f, 0.8f, 1.0f, 1}, {1.4f, 0.12f, -0.4f}, {0.12f, 0.12f, 0.12f});
    AddMesh(scene, "Peg", Mesh::Box(), {0.5f, 0.5f, 0.55f, 1}, {-1.6f, 0.08f, -0.9f}, {0.12f, 0.16f, 0.12f});

    // The aim: a line from the Opus towards the nearest enemy.
    GameObject* aim = scene.CreateObject("Aim");
    auto* line = aim->AddComponent<LineRenderer>();
    // Starts above the middle of the Opus and stops short of the enemy at (0.2, -0.2). The height
    // of 0.07 keeps it clear of the gold rim at 0.062.
    line->SetPositions({{0.0f, 0.07f, -1.3f}, {0.12f, 0.07f, -0.6f}});
    line->startWidth = 0.05f;
    line->endWidth = 0.01f;
    line->startColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
    line->endColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.2f);

    GameObject* fx = scene.CreateObject("Summon Effect");
    // The same x and z as the second enemy disc, a little above its centre.
    fx->transform().SetPosition(glm::vec3(0.55f, 0.05f, 0.9f));
    auto* effect = fx->AddComponent<VisualEffect>();
    effect->SetAssetByName("VFX/Summon");
    effect->SetFloat("_Duration", 1e9f);  // keep emitting for the picture
    effect->SetFloat("Radius", 0.25f);

    // The interface: a rich-text label, a button, and a floating number over an enemy.
    scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    // Anchored to the middle of the top edge, so the negative y moves it down into the screen.
    RectTransform* title = Widget(scene, "Score Label", &canvasObject->transform(), {0.5f, 1.0f}, {0, -80}, {1400, 110});
    // The bytes C3 97 are the multiplication sign in UTF-8. The space after each one matters: a
    // hex escape takes in every hex digit that follows it.
    auto* label = title->gameObject()->AddComponent<Label>(
        "<b>Souls</b> <color=orange>120</color> \xC3\x97 <color=#A9C8FF>Albedo 3</color> \xC3\x97 "
        "<color=#FF6A6A>Rubedo 2</color>  <size=70%><i>goal</i> <u>500</u> <s>400</s></size>");
    label->fontSize = 54.0f;

    // Anchored to the bottom right corner, so the offset leads left and up, back into the screen.
    RectTransform* buttonRect = Widget(scene, "Fire Button", &canvasObject->transform(), {1.0f, 0.0f}, {-200, 110}, {280, 96});
    auto* buttonImage = buttonRect->gameObject()->AddComponent<Image>();
    buttonImage->color = glm::vec4(0.85f, 0.55f, 0.15f, 1.0f);
    buttonImage->rounded = true;
    auto* button = buttonRect->gameObject()->AddComponent<Button>();
    button->onClick.Subscribe(ListenerKey(button), [] { Log::Info("Demo: the button was clicked"); });
    RectTransform* buttonText = Widget(scene, "Text", &buttonRect->transform(), {0.5f, 0.5f}, {0, 0}, {280, 96});
    // Makes the text follow the button's rectangle, so the button can be resized without touching
    // the label.
    buttonText->Stretch();
    auto* bl = buttonText->gameObject()->AddComponent<Label>("<b>FIRE</b>");
    bl->fontSize = 46.0f;
    bl->color = glm::vec4(0.1f, 0.06f, 0.02f, 1.0f);

    GameObject* floating = scene.CreateObject("Floating Number");
    floating->transform().SetPosition(glm::vec3(-0.7f, 0.45f, 0.5f));
    // The camera's rotation is copied once so that the number faces the viewer. It doesn't follow
    // the camera, which is fine only while the camera stays still.
    floating->transform().SetRotation(camera->transform().Rotation());
    // Scales canvas units down to world units: 200 by 80 becomes 0.8 by 0.32.
    floating->transform().SetLocalScale(glm::vec3(0.004f));
    floating->AddComponent<RectTransform>()->sizeDelta = glm::vec2(200, 80);
    floating->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WORLD_SPACE;
    GameObject* number = scene.CreateObject("Text", &floating->transform());
    number->AddComponent<RectTransform>()->Stretch();
    auto* n = number->AddComponent<Label>("<color=#FFE27A>+12</color>");
    n->fontSize = 64.0f;
}
