/*
 * Builds a boss's meter out of canvas widgets and sets how full its bar is. Build makes the canvas
 * object under the enemy, adds background, fill and label, and keeps handles to the parts that
 * change later. SetFill needs only an image, so it works on any bar.
 */
#include "game/enemies/EnemyMeter.h"

#include <algorithm>

#include <glm/vec2.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/LookAtCamera.h"

namespace {

// At a scale of 0.0014 this is 0.84 by 0.098 world units while the enemy itself has scale 1.
const glm::vec2 kMeterSize(600.0f, 70.0f);  // canvas units
constexpr float kFillInset = 8.0f;           // canvas units between the bar's edge and its fill
constexpr float kLabelSize = 44.0f;          // canvas units

engine::RectTransform* Widget(engine::Scene& scene, const char* name, engine::Transform* parent) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->Stretch();
    return rect;
}

}  // namespace

void EnemyMeter::Build(Enemy& owner, const std::string& objectName, const Look& look) {
    engine::Scene* scene = owner.GetScene();
    // An existing meter is kept, so a second call changes neither its look nor its fill.
    if (!scene || meterObj) return;
    engine::GameObject* meter = scene->CreateObject(objectName, &owner.transform());
    meter->transform().SetPosition(Position);
    meter->transform().SetLocalScale(glm::vec3(Scale));
    meter->AddComponent<engine::RectTransform>()->sizeDelta = kMeterSize;
    auto* worldCanvas = meter->AddComponent<engine::Canvas>();
    worldCanvas->renderMode = engine::CanvasRenderMode::WORLD_SPACE;
    meter->AddComponent<LookAtCamera>();
    Widget(*scene, "Back", &meter->transform())->gameObject()->AddComponent<engine::Image>()->color = look.back;
    engine::RectTransform* fill = Widget(*scene, "Fill", &meter->transform());
    fill->Stretch(kFillInset, kFillInset, kFillInset, kFillInset);
    auto* image = fill->gameObject()->AddComponent<engine::Image>();
    image->color = look.fill;
    auto* label = Widget(*scene, "Label", &meter->transform())->gameObject()->AddComponent<engine::Label>(look.label);
    label->fontSize = kLabelSize;
    meterObj = meter;
    canvas = worldCanvas;
    fillImage = image;
    SetFill(image, 0.0f);
    // Hidden last, once the parts are in place and the fill is empty.
    meter->SetActive(false);
}

void EnemyMeter::SetFill(engine::Image* fill, float share) {
    // A share of 1.3 gives a full bar and -0.2 an empty one.
    if (fill) fill->fillAmount = std::clamp(share, 0.0f, 1.0f);
}
