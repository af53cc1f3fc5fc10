#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A choice from a list: a click opens the list below it (one button per option, children of a "Dropdown List"
// object), a click on an option picks it and closes the list.
class Dropdown : public Selectable {
public:
    Event<int> onValueChanged;  // only when the selection really changes
    Handle<Label> captionText;  // shows the chosen option

    const std::vector<std::string>& Options() const { return options_; }
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    int Value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.Get() != nullptr; }
    float itemHeight = 40.0f;  // canvas units

    void OnPointerClick(const PointerEventData&) override;
    void OnDisable() override;

private:
    int Clamp(int index) const;
    std::vector<std::string> options_;
    int value_ = 0;
    Handle<GameObject> list_;
};

}  // namespace engine
