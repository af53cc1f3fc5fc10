/*
 * Builds world-space panels out of code and offers small helpers to show, mark and read them.
 * Build makes the canvas under its owner, and the other builders hang boxes, texts, buttons and
 * sliders below whatever parent they are given, mostly through Widget. No state is kept here:
 * callers hold the returned pointers, and the objects belong to the scene.
 */
#include "game/enemies/GreedCanvas.h"

#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/LookAtCamera.h"

namespace {

const glm::vec4 kBoxColor(0.10f, 0.07f, 0.04f, 0.94f);
const glm::vec4 kInk(0.98f, 0.92f, 0.78f, 1.0f);
const glm::vec4 kButtonColor(0.62f, 0.45f, 0.12f, 1.0f);
const glm::vec4 kPickedColor(0.95f, 0.72f, 0.18f, 1.0f);
const glm::vec4 kTrackColor(0.25f, 0.2f, 0.12f, 1.0f);
const glm::vec4 kFillColor(0.95f, 0.75f, 0.2f, 1.0f);

// The parent must be non-null and in a scene, since the new object is created through the parent's
// scene.
engine::RectTransform* Widget(engine::GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* go = parent->GetScene()->CreateObject(name, &parent->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

}  // namespace

// Null when the owner is in no scene. Callers have to check for that before passing the canvas on,
// because the other builders use their parent unchecked.
engine::GameObject* GreedCanvas::Build(Enemy& owner) {
    engine::Scene* scene = owner.GetScene();
    if (!scene) return nullptr;
    engine::GameObject* canvas = scene->CreateObject("GreedCanvas", &owner.transform());
    canvas->transform().SetPosition(Position);
    canvas->transform().SetLocalScale(glm::vec3(WorldScale));
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = Size;
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WORLD_SPACE;
    canvas->AddComponent<LookAtCamera>();
    return canvas;
}

engine::GameObject* GreedCanvas::Box(engine::GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size) {
    engine::RectTransform* rect = Widget(parent, name, position, size);
    auto* back = rect->gameObject()->AddComponent<engine::Image>();
    back->color = kBoxColor;
    back->rounded = false;
    return rect->gameObject();
}

engine::Label* GreedCanvas::Text(engine::GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size,
                                 float fontSize, const std::string& text) {
    auto* label = Widget(parent, name, position, size)->gameObject()->AddComponent<engine::Label>();
    label->fontSize = fontSize;
    label->color = kInk;
    // Text must not catch the pointer, or it would cover the control or the board behind it.
    label->raycastTarget = false;
    if (!text.empty()) label->SetText(text);
    return label;
}

// The button's own image takes the clicks, so the label on top is closed to the pointer.
engine::Button* GreedCanvas::Button(engine::GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size,
                                    const std::string& text, const engine::Object& owner,
                                    std::function<void()> onClick) {
    engine::GameObject* go = Widget(parent, name, position, size)->gameObject();
    go->AddComponent<engine::Image>()->color = kButtonColor;
    auto* button = go->AddComponent<engine::Button>();
    engine::GameObject* labelObject = go->GetScene()->CreateObject("Label", &go->transform());
    labelObject->AddComponent<engine::RectTransform>()->Stretch(8.0f, 4.0f, 8.0f, 4.0f);
    auto* label = labelObject->AddComponent<engine::Label>(text);
    label->fontSize = 34.0f;
    label->color = kInk;
    label->raycastTarget = false;
    // The subscription is tied to the owner and keyed by the button. An empty callback adds no
    // listener, which leaves the caller free to subscribe later.
    if (onClick) button->onClick.Subscribe(owner, engine::ListenerKey(button), [call = std::move(onClick)] { call(); });
    return button;
}

// Only direct children are searched, which is enough for what Button builds; null if there is no
// button or no label.
engine::Label* GreedCanvas::ButtonLabel(engine::Button* button) {
    if (!button) return nullptr;
    for (engine::Transform* child : button->transform().Children())
        if (auto* label = child->gameObject().GetComponent<engine::Label>()) return label;
    return nullptr;
}

// The track's image receives the pointer, while fill and handle are closed to it. The value moves
// in whole steps between min and max.
engine::Slider* GreedCanvas::Slider(engine::GameObject* parent, const char* name, glm::vec2 position, glm::vec2 size,
                                    float min, float max) {
    engine::GameObject* go = Widget(parent, name, position, size)->gameObject();
    go->AddComponent<engine::Image>()->color = kTrackColor;
    auto* slider = go->AddComponent<engine::Slider>();
    slider->minValue = min;
    slider->maxValue = max;
    slider->wholeNumbers = true;
    engine::GameObject* fill = go->GetScene()->CreateObject("Fill", &go->transform());
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->color = kFillColor;
    fillImage->raycastTarget = false;
    slider->fillRect = fill->AddComponent<engine::RectTransform>();
    engine::GameObject* handle = go->GetScene()->CreateObject("Handle", &go->transform());
    auto* handleRect = handle->AddComponent<engine::RectTransform>();
    // The handle is sized from the slider's height alone: a height of 50 gives a knob 50 wide and
    // 30 high.
    handleRect->sizeDelta = glm::vec2(size.y, size.y * 0.6f);
    auto* knob = handle->AddComponent<engine::Image>();
    knob->color = kInk;
    knob->rounded = true;
    knob->raycastTarget = false;
    slider->handleRect = handleRect;
    // Set last, when fill and handle are in place, and without notifying, so that building a
    // slider does not look like a choice by the player.
    slider->SetValueWithoutNotify(min);
    return slider;
}

GreedCanvas::ChallengePanel GreedCanvas::ActiveChallengePanel(engine::GameObject* canvas) {
    ChallengePanel panel;
    // Over the far edge of the board, out of the way of the shots; the pointer passes through it to aim.
    engine::GameObject* box = Box(canvas, "ActiveChallenge", glm::vec2(0.0f, 300.0f), glm::vec2(760.0f, 150.0f));
    // Text already closes its labels to the pointer, but Box leaves its image as it comes, so the
    // image has to be opened up here.
    box->GetComponent<engine::Image>()->raycastTarget = false;
    panel.activeChallenge = box;
    panel.activeChallengeText = Text(box, "Title", glm::vec2(0.0f, 35.0f), glm::vec2(720.0f, 50.0f), 40.0f);
    panel.activeChallengeText->fontStyle = engine::FontStyle::BOLD;
    panel.activeChallengeDesc = Text(box, "Description", glm::vec2(0.0f, -25.0f), glm::vec2(720.0f, 80.0f), 28.0f);
    // Starts hidden and with empty texts; the caller fills both labels and then shows the box.
    box->SetActive(false);
    return panel;
}

// Unpicking puts back the colour Button gave, so both must keep using the same constant. A null
// button or one without an image is ignored.
void GreedCanvas::MarkPicked(engine::GameObject* button, bool picked) {
    if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr)
        image->color = picked ? kPickedColor : kButtonColor;
}

// LockInstances is a running count, not a switch, so each positive delta needs an equal negative
// one later. Without a GameUI the call does nothing, and its counterpart must not be the only one
// to land.
void GreedCanvas::LockInput(int delta) {
    if (GameUI* ui = GameUI::Instance.Get()) ui->LockInstances += delta;
}

void GreedCanvas::Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Reads the object's own flag, the one Show sets; a destroyed or unset object counts as not shown.
bool GreedCanvas::Shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->ActiveSelf();
}
