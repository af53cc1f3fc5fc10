/*
 * Builds the main menu's and the urn's settings panels with the same code and wires the buttons
 * that show and hide them. BuildOptions makes both panels inactive, points each at its twin
 * through otherOptions, and only then activates them, so neither wakes with the link unset. A
 * panel is a holder carrying the Options component, with a Graphics child below it that the Back
 * and open buttons switch. Controls made by the helpers are stored in the Options fields, which is
 * how the component reaches them. Callbacks capture handles and test them before use.
 */
#include "app/OptionsLayout.h"

#include <string>

#include "app/UiBlocks.h"
#include "app/UrnLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/presentation/Hoverable.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/Options.h"
#include "game/progression/UrnScreen.h"

namespace {

using UiBlocks::Ink;
const glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
const glm::vec4 kTrack{0.16f, 0.12f, 0.16f, 1.0f};
const glm::vec4 kFill{0.75f, 0.28f, 0.16f, 1.0f};
const glm::vec4 kFace{0.55f, 0.16f, 0.14f, 1.0f};
const glm::vec2 kCentre{0.5f, 0.5f};
// Also the step between rows: row i is centred at 300 - 62 * i, so row 1 is at 238 and row 10 at
// -320, still above the Back button's centre at -390.
constexpr float kRowHeight = 62.0f;   // canvas units
// With the width below, the control column runs from 170 - 220 = -50 to 390. The captions (centre
// -280, width 460) end at -50, so the two columns meet without overlapping.
constexpr float kControlX = 170.0f;   // canvas units from the panel's centre
constexpr float kControlWidth = 440.0f;

engine::Image* Clickable(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 at,
                         glm::vec2 size, glm::vec4 color) {
    engine::Image* image = UiBlocks::Panel(scene, name, parent, kCentre, at, size, color, true);
    // Set here explicitly because the control added to this object depends on the face being hit
    // by the pointer.
    image->raycastTarget = true;
    return image;
}

engine::Slider* MakeSlider(engine::Scene& scene, engine::GameObject* row, float min, float max, bool whole,
                           float start) {
    engine::Image* track = Clickable(scene, "Slider", row, {kControlX, 0}, {kControlWidth, 22}, kTrack);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->minValue = min;
    slider->maxValue = max;
    slider->wholeNumbers = whole;
    // Created with zero size: its extent is left to the slider, which gets the rectangle through
    // fillRect.
    engine::Image* fill = UiBlocks::Panel(scene, "Fill", track->gameObject(), kCentre, {0, 0}, {0, 0}, kFill, true);
    slider->fillRect = &fill->Rect();
    engine::Image* knob = UiBlocks::Panel(scene, "Handle", track->gameObject(), kCentre, {0, 0}, {30, 16}, Ink, true);
    slider->handleRect = &knob->Rect();
    // Set after the limits, so the start value meets the final range, and without notifying, so
    // building the panel does not count as a change of setting.
    slider->SetValueWithoutNotify(start);
    return slider;
}

engine::Toggle* MakeToggle(engine::Scene& scene, engine::GameObject* row) {
    // The centre is 170 - 220 + 22 = -28, which puts the 44 wide box's left edge at -50, in line
    // with the sliders and dropdowns.
    engine::Image* box = Clickable(scene, "Toggle", row, {kControlX - kControlWidth / 2 + 22, 0}, {44, 44}, kTrack);
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->graphic = UiBlocks::Panel(scene, "Check", box->gameObject(), kCentre, {0, 0}, {26, 26}, kFill, true);
    return toggle;
}

engine::Dropdown* MakeDropdown(engine::Scene& scene, engine::GameObject* row) {
    engine::Image* face = Clickable(scene, "Dropdown", row, {kControlX, 0}, {kControlWidth, 48}, kTrack);
    auto* dropdown = face->gameObject()->AddComponent<engine::Dropdown>();
    // The caption is 20 units narrower than the face, a margin of 10 on either side. The list of
    // choices is not filled here.
    dropdown->captionText = UiBlocks::Text(scene, "Label", face->gameObject(), kCentre, {0, 0}, {kControlWidth - 20, 44},
                                           30.0f, engine::TextAlignment::MIDDLE_LEFT, Ink);
    dropdown->itemHeight = 44.0f;
    return dropdown;
}

engine::GameObject* Row(engine::Scene& scene, engine::GameObject* panel, int index, const char* caption) {
    // The index counts from the top. The caption doubles as the object's name, and the returned
    // object is the parent for the row's control.
    engine::RectTransform* row =
        UiBlocks::Widget(scene, caption, panel, kCentre, {0, 300 - kRowHeight * float(index)}, {980, kRowHeight});
    UiBlocks::Text(scene, "Caption", row->gameObject(), kCentre, {-280, 0}, {460, 50}, 30.0f,
                   engine::TextAlignment::MIDDLE_LEFT, Ink, caption);
    return row->gameObject();
}

engine::Button* TextButton(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 at,
                           const std::string& text, glm::vec2 size = {420, 96}) {
    // The button comes back without a listener; the caller subscribes its own action.
    engine::Image* face = Clickable(scene, name, parent, at, size, kFace);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    face->gameObject()->AddComponent<Hoverable>();
    UiBlocks::Text(scene, "Text", face->gameObject(), kCentre, {0, 0}, size, 44.0f,
                   engine::TextAlignment::MIDDLE_CENTER, Ink, text);
    return button;
}

// One panel: its component on an object that stays active, its visuals below it, shown by the caller's button.
Options* BuildPanel(engine::Scene& scene, engine::GameObject* canvas, const char* name, bool mainMenu) {
    engine::GameObject* holder = scene.CreateObject(name, &canvas->transform());
    // Inactive while it is filled, so the components added below do not wake half set up;
    // BuildOptions activates the holder once the twins are linked.
    holder->SetActive(false);
    holder->AddComponent<engine::RectTransform>()->Stretch();
    auto* options = holder->AddComponent<Options>();
    options->MainMenu = mainMenu;

    engine::GameObject* graphics = scene.CreateObject("Graphics", &holder->transform());
    graphics->AddComponent<engine::RectTransform>()->Stretch();
    auto* backdrop = graphics->AddComponent<engine::Image>();
    backdrop->color = glm::vec4(0.03f, 0.02f, 0.04f, 0.9f);  // catches the pointer: the menu behind waits
    options->graphics = graphics;
    UiBlocks::Panel(scene, "Panel", graphics, kCentre, {0, 0}, {1100, 940}, glm::vec4(0.09f, 0.06f, 0.1f, 1.0f));
    UiBlocks::Text(scene, "Title", graphics, kCentre, {0, 400}, {900, 90}, 72.0f,
                   engine::TextAlignment::MIDDLE_CENTER, kGold, "<b>OPTIONS</b>");

    // From the bottom row up, so an open list of the dropdowns at the top draws over the rows below it.
    engine::GameObject* shake = Row(scene, graphics, 10, "Screen Shake");
    options->ScreenShakeSlider = MakeSlider(scene, shake, 0.0f, 2.0f, false, 1.0f);
    const char* volumes[4] = {"Dialogue Volume", "Effects Volume", "Music Volume", "Master Volume"};
    engine::Handle<engine::Slider>* sliders[4] = {&options->DialogueSlider, &options->SFXSlider, &options->MusicSlider,
                                                  &options->MasterSlider};
    // Both arrays must keep the same order: i = 0 puts the dialogue volume in row 9 and i = 3 the
    // master volume in row 6.
    for (int i = 0; i < 4; ++i) *sliders[i] = MakeSlider(scene, Row(scene, graphics, 9 - i, volumes[i]), 0.0f, 1.0f, false, 1.0f);
    options->UnlockShopToggle = MakeToggle(scene, Row(scene, graphics, 5, "Unlock Shop Automatically"));
    options->VSyncToggle = MakeToggle(scene, Row(scene, graphics, 4, "Vertical Sync"));
    engine::GameObject* fps = Row(scene, graphics, 3, "Frame Rate Cap");
    options->FPSSlider = MakeSlider(scene, fps, float(Options::MinFPS), float(Options::MaxFPS), true, 60.0f);
    if (auto* rect = options->FPSSlider->GetComponent<engine::RectTransform>()) {
        // Makes room for the number field in the same row: the slider becomes 310 wide around 105,
        // so it spans -50 to 260. The field below spans 280 to 390, ending where the other
        // controls end.
        rect->sizeDelta.x = kControlWidth - 130;
        rect->anchoredPosition.x = kControlX - 65;
    }
    engine::Image* fieldFace = Clickable(scene, "FPSField", fps, {kControlX + kControlWidth / 2 - 55, 0}, {110, 48}, kTrack);
    auto* field = fieldFace->gameObject()->AddComponent<engine::InputField>();
    field->contentType = engine::InputContentType::INTEGER_NUMBER;
    field->characterLimit = 3;
    // The initial text matches the slider's start value of 60.
    field->textComponent = UiBlocks::Text(scene, "Text", fieldFace->gameObject(), kCentre, {0, 0}, {100, 44}, 30.0f,
                                          engine::TextAlignment::MIDDLE_CENTER, Ink, "60");
    options->FPSField = field;
    options->FullscreenDropdown = MakeDropdown(scene, Row(scene, graphics, 2, "Window Mode"));
    options->ScreenResDropdown = MakeDropdown(scene, Row(scene, graphics, 1, "Resolution"));

    const engine::Handle<engine::GameObject> shown(graphics);
    TextButton(scene, "Back", graphics, {0, -390}, "BACK")->onClick.Subscribe(engine::ListenerKey(graphics), [shown] {
        if (shown) shown->SetActive(false);
    });
    return options;
}

void OpenButton(engine::Scene& scene, engine::GameObject* parent, glm::vec2 at, Options* options) {
    // Does nothing without a parent or a panel, so a canvas that has no main menu still gets its
    // settings panels.
    if (!parent || !options) return;
    const engine::Handle<Options> o(options);
    TextButton(scene, "Options", parent, at, "OPTIONS")->onClick.Subscribe(engine::ListenerKey(options), [o] {
        if (o && o->graphics) o->graphics->SetActive(true);
    });
}

}  // namespace

void BuildOptions(engine::Scene& scene, engine::GameObject* canvas) {
    Options* mainPanel = BuildPanel(scene, canvas, "MainMenuOptions", true);
    Options* urnPanel = BuildPanel(scene, canvas, "UrnOptions", false);
    // Linked while both holders are still inactive; activating first would let one run before it
    // knows the other.
    mainPanel->otherOptions = urnPanel;
    urnPanel->otherOptions = mainPanel;
    mainPanel->gameObject()->SetActive(true);
    urnPanel->gameObject()->SetActive(true);

    // The search includes inactive objects (true), because the menu and the canvas may not have
    // been activated yet when this runs. The menu must already exist under the canvas, or no
    // button is made.
    auto* menu = canvas->GetComponentInChildren<MainMenu>(true);
    OpenButton(scene, menu ? menu->main.Get() : nullptr, {0, -300}, mainPanel);
    // The urn opens its panel from its own tab.
    if (auto* urn = canvas->GetComponentInChildren<UrnScreen>(true)) UrnLayout::BindOptions(*urn, urnPanel->graphics.Get());
}
