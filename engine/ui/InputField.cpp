/*
 * Edits a string from keyboard input while focused and mirrors it into a label. Activation
 * registers the field with the EventSystem, which deactivates the one focused before; Update
 * applies the keys through SetText, and LateUpdate shows the result.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"

namespace engine {

void InputField::SetText(std::string text) {
    if (characterLimit > 0 && RichText::CountCharacters(text) > characterLimit)
        text = RichText::FirstCharacters(text, characterLimit);
    // Compared after the cut, so typing past the limit raises no event.
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string text) { text_ = std::move(text); }

void InputField::ActivateInputField() {
    if (!interactable) return;
    focused_ = true;
    focusFrame_ = Time::FrameCount();
    if (EventSystem* es = EventSystem::Current()) es->SetFocused(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first: SetFocused(nullptr) calls back into this method, which must then return at
    // once so that onEndEdit is raised only once.
    focused_ = false;
    if (EventSystem* es = EventSystem::Current(); es && es->Focused() == this) es->SetFocused(nullptr);
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

// Keeps digits, a leading minus and, for decimals, one point: with "1.5" in the field, typed ".2a"
// gives "2".
std::string InputField::Filter(const std::string& typed) const {
    if (contentType == InputContentType::STANDARD) return typed;
    std::string out;
    for (char c : typed) {
        bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        bool sign = c == '-' && text_.empty() && out.empty();
        bool point = contentType == InputContentType::DECIMAL_NUMBER && c == '.' &&
                     text_.find('.') == std::string::npos && out.find('.') == std::string::npos;
        if (digit || sign || point) out += c;
    }
    return out;
}

void InputField::Update() {
    if (!focused_) return;
    std::string next = text_;
    if (Input::GetKeyDown(KeyCode::BACKSPACE) && !next.empty()) {
        // Remove one whole UTF-8 character.
        std::size_t i = next.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(next[i]) & 0xC0) == 0x80) --i;
        next.erase(i);
    }
    std::string typed;
    for (char c : Input::InputString())
        if (c != '\n' && c != '\r') typed += c;
    next += Filter(typed);
    SetText(next);
    // Checked after SetText, so onEndEdit carries this frame's characters.
    if (Input::GetKeyDown(KeyCode::RETURN) || Input::GetKeyDown(KeyCode::KEYPAD_ENTER) ||
        Input::GetKeyDown(KeyCode::ESCAPE))
        DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (Label* l = textComponent.Get()) {
        // Typed tags must appear as characters, not act as markup.
        l->richText = false;
        l->SetText(text_);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
