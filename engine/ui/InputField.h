#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class InputContentType { STANDARD, INTEGER_NUMBER, DECIMAL_NUMBER };

// A single line of typed text. A click focuses it; while focused it takes typed text and Backspace; Return (or a
// click elsewhere) ends the edit.
class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;  // only when the text really changes
    Event<const std::string&> onEndEdit;
    Handle<Label> textComponent;
    Handle<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;       // characters; 0 is no limit
    InputContentType contentType = InputContentType::STANDARD;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData&) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string Filter(const std::string& typed) const;
    std::string text_;
    bool focused_ = false;
    int64_t focusFrame_ = -1;
};

}  // namespace engine
