/*
 * Makes the basic interface pieces in layers: Widget creates the object and its rectangle, and
 * Panel and Text each call it, then add their graphic to the same object.
 */
#include "app/UiBlocks.h"

namespace UiBlocks {

engine::RectTransform* Widget(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size) {
    engine::GameObject* go = scene.CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    // With both anchors on one point the rectangle doesn't stretch with its parent, so sizeDelta
    // is its full size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

engine::Image* Panel(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color, bool rounded) {
    auto* image = Widget(scene, name, parent, anchor, position, size)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->rounded = rounded;
    image->raycastTarget = false;
    return image;
}

engine::Label* Text(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, float fontSize, engine::TextAlignment alignment,
                    glm::vec4 color, const std::string& text) {
    auto* label = Widget(scene, name, parent, anchor, position, size)->gameObject()->AddComponent<engine::Label>();
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    // An empty text leaves the label untouched, for callers that fill it later. Text leaves
    // raycastTarget alone, so callers switch it off themselves.
    if (!text.empty()) label->SetText(text);
    return label;
}

}  // namespace UiBlocks
