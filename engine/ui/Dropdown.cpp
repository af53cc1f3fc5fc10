/*
 * Keeps a list of options with one selected index, and builds the popup list as scene objects each
 * time it opens. Clicking the dropdown toggles the list; clicking an item goes through SetValue
 * and then Hide. Changes to the options or the selection refresh the caption, but only SetValue
 * raises onValueChanged.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Dropdown::Clamp(int index) const {
    if (options_.empty()) return 0;
    return std::clamp(index, 0, int(options_.size()) - 1);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    Hide();
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    index = Clamp(index);
    // Choosing the current option again raises no event.
    if (index == value_) return;
    value_ = index;
    // The caption is updated before the event, so listeners already see the new text and value_.
    RefreshShownValue();
    onValueChanged.Raise(index);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamp(index);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The index is not checked here: it relies on Clamp and ClearOptions keeping value_ within the
    // options.
    if (Label* l = captionText.Get()) l->SetText(options_.empty() ? std::string() : options_[std::size_t(value_)]);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!interactable) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::Show() {
    // Removes an earlier list first, so at most one is open.
    Hide();
    Scene* scene = GetScene();
    if (!scene || options_.empty()) return;
    GameObject* list = scene->CreateObject("Dropdown List", &transform());
    auto* rt = list->AddComponent<RectTransform>();
    // Anchors on the bottom edge with the pivot at the top make the list hang below the dropdown
    // at its full width.
    rt->anchorMin = glm::vec2(0.0f, 0.0f);
    rt->anchorMax = glm::vec2(1.0f, 0.0f);
    rt->pivot = glm::vec2(0.5f, 1.0f);
    rt->sizeDelta = glm::vec2(0.0f, itemHeight * float(options_.size()));
    auto* bg = list->AddComponent<Image>();
    bg->color = glm::vec4(0.12f, 0.12f, 0.15f, 0.95f);
    for (int i = 0; i < int(options_.size()); ++i) {
        GameObject* item = scene->CreateObject("Item " + std::to_string(i) + ": " + options_[std::size_t(i)], &list->transform());
        auto* irt = item->AddComponent<RectTransform>();
        irt->anchorMin = glm::vec2(0.0f, 1.0f);
        irt->anchorMax = glm::vec2(1.0f, 1.0f);
        irt->pivot = glm::vec2(0.5f, 1.0f);
        // Rows stack downwards from the list's top: with itemHeight 30, item 2 sits at -60.
        irt->anchoredPosition = glm::vec2(0.0f, -itemHeight * float(i));
        irt->sizeDelta = glm::vec2(0.0f, itemHeight);
        auto* img = item->AddComponent<Image>();
        img->color = i == value_ ? glm::vec4(0.3f, 0.3f, 0.4f, 1.0f) : glm::vec4(0.18f, 0.18f, 0.22f, 1.0f);
        auto* button = item->AddComponent<Button>();
        // i is captured by value, so each button keeps its own index after the loop moves on.
        button->onClick.Subscribe(*this, ListenerKey(item), [this, i] {
            SetValue(i);
            Hide();
        });
        GameObject* text = scene->CreateObject("Item Label", &item->transform());
        text->AddComponent<RectTransform>()->Stretch(10, 0, 10, 0);
        auto* label = text->AddComponent<Label>(options_[std::size_t(i)]);
        label->fontSize = itemHeight * 0.6f;
        label->alignment = TextAlignment::MIDDLE_LEFT;
    }
    list_ = Handle<GameObject>(list);
}

void Dropdown::Hide() {
    if (GameObject* list = list_.Get()) {
        if (Scene* scene = list->GetScene()) scene->Destroy(list);
    }
    // Clearing the handle makes a repeated Hide do nothing.
    list_ = nullptr;
}

}  // namespace engine
