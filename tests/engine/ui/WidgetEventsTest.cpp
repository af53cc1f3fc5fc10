/*
 * Feeds made-up pointer, mouse, key and text input to UI widgets and checks which of them react
 * and what they report. The tests place widgets on the fixture's canvas, queue input and step
 * frames so that the widgets take it in; Click needs no Frames call after it. Reactions land in
 * local logs and counters, through subscribed lambdas or a component that writes into a shared
 * log. Those locals are captured by reference, so they have to outlive the events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// Writes down every pointer event it gets, as "enter name" and so on.
class Recorder : public Component, public PointerHandler {
public:
    // The log is borrowed, not owned. Several recorders share one, which is how a test sees the
    // order of events between widgets.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }

private:
    void Add(const char* what) { log_->push_back(std::string(what) + " " + gameObject()->name); }
    std::vector<std::string>* log_;
};

}  // namespace

TEST_F(UIFixture, TheTopmostGraphicUnderThePointerGetsTheEvents) {
    std::vector<std::string> log;
    GameObject* panel = Widget("panel", {0, 0}, {600, 400});
    panel->AddComponent<Image>();
    panel->AddComponent<Recorder>(&log);
    // Sizes are spread around the centre: a covers x from -200 to 0 and b, further down, from -50
    // to 150, so both cover the strip from -50 to 0.
    GameObject* a = Widget("a", {-100, 0}, {200, 100}, panel);
    a->AddComponent<Image>();
    a->AddComponent<Recorder>(&log);
    int clicksA = 0, clicksB = 0;
    auto* buttonA = a->AddComponent<Button>();
    buttonA->onClick.Subscribe(ListenerKey(&clicksA), [&] { ++clicksA; });
    // b overlaps a's right half and is drawn after it, so it is on top there.
    GameObject* b = Widget("b", {50, 0}, {200, 100}, panel);
    b->AddComponent<Image>();
    b->AddComponent<Button>()->onClick.Subscribe(ListenerKey(&clicksB), [&] { ++clicksB; });

    PointAt({-150, 0});
    Frames(1);
    // The parent is entered as well, and before its child.
    EXPECT_EQ(log, (std::vector<std::string>{"enter panel", "enter a"}));
    EXPECT_TRUE(buttonA->IsHovered());

    log.clear();
    Click({-150, 0});
    EXPECT_EQ(clicksA, 1);
    // No new enter, since the pointer was already there, and no click for the panel: a click does
    // not travel up to the parent.
    EXPECT_EQ(log, (std::vector<std::string>{"click a"}));

    Click({0, 0});  // where both overlap: b wins
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);

    // A press on a and a release on b is no click on either.
    PointAt({-150, 0});
    // The press needs a frame of its own before the pointer moves; otherwise press and release
    // would both be seen with the pointer already on b.
    Input::QueueMouseButton(0, true);
    Frames(1);
    PointAt({100, 0});
    Input::QueueMouseButton(0, false);
    Frames(2);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);

    log.clear();
    PointAt({900, 500});  // off the panel
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit panel"}));  // a was already left for b

    // Hidden (inactive, or faded to nothing) widgets let clicks through; an uninteractable button swallows them.
    b->SetActive(false);
    Click({0, 0});
    EXPECT_EQ(clicksA, 2);
    // With a faded out the click falls through to the panel, which has no button, so the count
    // stays at 2.
    a->GetComponent<Image>()->SetFadeAlpha(0.0f);
    Click({-150, 0});
    EXPECT_EQ(clicksA, 2);
    a->GetComponent<Image>()->SetFadeAlpha(1.0f);
    buttonA->interactable = false;
    Click({-150, 0});
    EXPECT_EQ(clicksA, 2);
}

// Under a pointer at rest nothing is looked for again, unless what it was over stops catching it.
TEST_F(UIFixture, APointerAtRestKeepsItsWidgetUntilThatWidgetLetsGo) {
    std::vector<std::string> log;
    GameObject* under = Widget("under", {0, 0}, {200, 100});
    under->AddComponent<Image>();
    under->AddComponent<Recorder>(&log);
    GameObject* over = Widget("over", {0, 0}, {200, 100});
    over->AddComponent<Image>();
    over->AddComponent<Recorder>(&log);
    PointAt({0, 0});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter over"}));

    struct Case {
        const char* name;
        void (*hide)(GameObject&);
        void (*show)(GameObject&);
        std::vector<std::string> left;  // an inactive object is sent no exit
    };
    const Case cases[] = {
        {"deactivated", [](GameObject& g) { g.SetActive(false); }, [](GameObject& g) { g.SetActive(true); },
         {"enter under"}},
        {"faded out", [](GameObject& g) { g.GetComponent<Image>()->SetFadeAlpha(0.0f); },
         [](GameObject& g) { g.GetComponent<Image>()->SetFadeAlpha(1.0f); }, {"exit over", "enter under"}},
        {"no longer a target", [](GameObject& g) { g.GetComponent<Image>()->raycastTarget = false; },
         [](GameObject& g) { g.GetComponent<Image>()->raycastTarget = true; }, {"exit over", "enter under"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.hide(*over);
        Frames(1);
        EXPECT_EQ(log, c.left);  // at once, the pointer unmoved
        // Coming back under the resting pointer, it is entered only once the pointer moves.
        log.clear();
        c.show(*over);
        Frames(2);
        EXPECT_TRUE(log.empty());
        // One unit is still well inside both widgets: it is the movement that starts a new search,
        // not the new place.
        PointAt({1, 0});
        Frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"exit under", "enter over"}));
        // Leaves the pointer resting on the upper widget again, which the next case relies on.
        PointAt({0, 0});
        Frames(1);
    }
}

TEST_F(UIFixture, TheScalerMapsTheScreenOntoTheReferenceResolution) {
    // The wanted scale is (w / 1920)^(1 - match) * (h / 1080)^match, so match 0 follows the width
    // and 1 the height. For 2400x1080 the ratios are 1.25 and 1, and match 0.5 gives sqrt(1.25 *
    // 1) = 1.118034.
    struct Case {
        int w, h;
        float match;
        float wantScale;
    } cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {960, 540, 0.5f, 0.5f},
        {2400, 1080, 0.0f, 1.25f},
        {2400, 1080, 1.0f, 1.0f},
        {2400, 1080, 0.5f, 1.118034f},  // the geometric mean
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.wantScale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
    Screen::SetSize(960, 540);
    // A corner-anchored widget stays in its corner whatever the screen.
    GameObject* corner = Widget("corner", {0, 0}, {100, 100});
    auto* rt = corner->GetComponent<RectTransform>();
    // Anchors and pivot at (1, 0) pin the widget's bottom right corner to the canvas's. At 960x540
    // the scale is 0.5, so the canvas measures 1920x1080 around its centre and that corner is at
    // (960, -540).
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(1, 0);
    UIRect r = rt->CanvasRect();
    EXPECT_NEAR(r.max.x, 960.0f, 1e-3f);
    EXPECT_NEAR(r.min.y, -540.0f, 1e-3f);
    glm::vec2 p;
    // Screen points count from the bottom left, so (960, 0) is that same corner.
    ASSERT_TRUE(canvas->ScreenToCanvasPoint({960, 0}, p));
    EXPECT_NEAR(p.x, 960.0f, 1e-3f);
    EXPECT_NEAR(p.y, -540.0f, 1e-3f);
}

TEST_F(UIFixture, ShrinkFitsTheWholeReferenceResolutionIntoAnyScreen) {
    struct Case {
        int w, h;
        float wantScale;
    } cases[] = {
        {1920, 1080, 1.0f},
        {600, 720, 0.3125f},   // narrow: the width decides, margins above and below
        {1280, 400, 0.37037f}, // wide: the height decides, margins left and right
    };
    canvas->screenMatchMode = ScreenMatchMode::SHRINK;
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->ScaleFactor(), c.wantScale, 1e-4f) << c.w << "x" << c.h;
        // The smaller ratio is the scale, so dividing by it can only make the canvas larger than
        // the reference: 600x720 at 600 / 1920 = 0.3125 is 1920x2304 units. The slack of 0.01 is
        // for float rounding.
        EXPECT_GE(canvas->Size().x, 1920.0f - 0.01f);
        EXPECT_GE(canvas->Size().y, 1080.0f - 0.01f);
    }
}

TEST_F(UIFixture, ALabelGivenAButtonTakesThePointer) {
    int clicks = 0;
    GameObject* text = Widget("text", {0, 0}, {300, 80});
    // No Image is added here: the label's own graphic has to catch the pointer for the button.
    text->AddComponent<Label>("NEW RUN");
    text->AddComponent<Button>()->onClick.Subscribe(ListenerKey(&clicks), [&] { ++clicks; });
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIFixture, ControlsNotifyOnlyOnARealChange) {
    GameObject* s = Widget("slider", {0, 0}, {400, 40});
    s->AddComponent<Image>();
    auto* slider = s->AddComponent<Slider>();
    slider->minValue = 30;
    slider->maxValue = 360;
    slider->wholeNumbers = true;
    std::vector<float> got;
    slider->onValueChanged.Subscribe(ListenerKey(&got), [&](float v) { got.push_back(v); });
    slider->SetValue(60.4f);
    slider->SetValue(60.0f);  // rounds to the same value: no notification
    slider->SetValue(1000);   // clamped
    slider->SetValueWithoutNotify(100);
    EXPECT_EQ(got, (std::vector<float>{60, 360}));
    EXPECT_EQ(slider->Value(), 100);
    Click({0, 0});  // the middle of the track
    // Halfway between 30 and 360: 30 + 0.5 * 330 = 195.
    EXPECT_EQ(slider->Value(), 195);

    GameObject* t = Widget("toggle", {0, 200}, {40, 40});
    t->AddComponent<Image>();
    auto* toggle = t->AddComponent<Toggle>();
    std::vector<bool> flips;
    toggle->onValueChanged.Subscribe(ListenerKey(&flips), [&](bool b) { flips.push_back(b); });
    // The toggle starts off, so this changes nothing; the click turns it on, and setting it on
    // again changes nothing either. One flip is left.
    toggle->SetIsOn(false);
    Click({0, 200});
    toggle->SetIsOn(true);
    EXPECT_EQ(flips, (std::vector<bool>{true}));

    GameObject* d = Widget("dropdown", {0, -200}, {300, 40});
    d->AddComponent<Image>();
    auto* dropdown = d->AddComponent<Dropdown>();
    dropdown->AddOptions({"Fullscreen", "Fullscreen Windowed", "Windowed Maximized", "Windowed"});
    std::vector<int> picks;
    dropdown->onValueChanged.Subscribe(ListenerKey(&picks), [&](int i) { picks.push_back(i); });
    dropdown->SetValue(0);
    Click({0, -200});
    ASSERT_TRUE(dropdown->IsExpanded());
    // From the centre of the control: 20 down to its lower edge, 80 past two items of 40 and 20 to
    // the middle of the third, so y = -320 and index 2.
    Click({0, -200 - 20 - 40 * 2 - 20});  // the third item of the list below
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(picks, (std::vector<int>{2}));
}

TEST_F(UIFixture, AnInputFieldTakesTypedTextWhileFocused) {
    GameObject* f = Widget("field", {0, 0}, {300, 50});
    f->AddComponent<Image>();
    auto* field = f->AddComponent<InputField>();
    field->contentType = InputContentType::INTEGER_NUMBER;
    field->characterLimit = 3;
    std::vector<std::string> changes, ends;
    field->onValueChanged.Subscribe(ListenerKey(&changes), [&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.Subscribe(ListenerKey(&ends), [&](const std::string& s) { ends.push_back(s); });

    // Text typed without focus is dropped, not kept for later: otherwise the field would start
    // from 12 after the click.
    Input::QueueText("12");
    Frames(2);
    EXPECT_EQ(field->Text(), "");  // not focused yet
    Click({0, 0});
    ASSERT_TRUE(field->IsFocused());
    // The letter is filtered out and the rest arrives as one change, 12.
    Input::QueueText("1a2");
    Frames(1);
    // Only the 0 still fits into three characters, giving 120; the 4 is lost.
    Input::QueueText("04");
    Frames(1);
    Input::QueueKey(KeyCode::BACKSPACE, true);
    Frames(1);
    Input::QueueKey(KeyCode::RETURN, true);
    Frames(2);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->Text(), "12");
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "120", "12"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"12"}));
}
