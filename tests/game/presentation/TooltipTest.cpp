#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameResources.h"
#include "game/presentation/MiniTooltip.h"
#include "game/presentation/Tooltip.h"

namespace {

// Both hover panels on a 1920×1080 overlay canvas (one canvas unit per pixel), at 0.01 s frames: a fade is ten
// frames and the auto-hide fifteen hundred.
class TooltipTest : public ::testing::Test {
protected:
    static constexpr int FadeFrames = 10;

    void SetUp() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
        engine::Screen::ResetForTests();
        engine_ = std::make_unique<engine::Engine>();
        driver = std::make_unique<engine::HeadlessDriver>(*engine_, 0.01f);
        engine::Scene& s = engine_->CurrentScene();
        canvas = s.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();

        engine::GameObject* root = Widget("Tooltip", canvas);
        root->SetActive(false);
        tip = root->AddComponent<Tooltip>();
        tip->tooltip = root;
        engine::GameObject* bg = Widget("Main", root);
        bg->AddComponent<engine::Image>();
        tip->tooltipBG = bg->GetComponent<engine::RectTransform>();
        tip->nameText = Widget("Name", bg)->AddComponent<engine::Label>();
        tip->descText = Widget("Description", bg)->AddComponent<engine::Label>();
        tip->altImage = Widget("AltHint", bg)->AddComponent<engine::Image>();
        engine::GameObject* extra = Widget("Keywords", root);
        extra->AddComponent<engine::Image>();
        tip->extraBG = extra->GetComponent<engine::RectTransform>();
        tip->extraText = Widget("KeywordText", extra)->AddComponent<engine::Label>();
        // The tooltip reads the game's shared keyword table.
        GameResources* resources = s.CreateObject("Resources")->AddComponent<GameResources>();
        resources->DescriptionDefinitions = {{"Souls", "Paid for each piece."}, {"Void", "Eats pieces."}};

        engine::GameObject* miniRoot = Widget("MiniTooltip", canvas);
        miniRoot->SetActive(false);
        mini = miniRoot->AddComponent<MiniTooltip>();
        mini->tooltip = miniRoot;
        engine::GameObject* miniBg = Widget("Panel", miniRoot);
        miniBg->AddComponent<engine::Image>();
        mini->tooltipBG = miniBg->GetComponent<engine::RectTransform>();
        mini->nameText = Widget("Text", miniBg)->AddComponent<engine::Label>();

        root->SetActive(true);
        miniRoot->SetActive(true);
        a = s.CreateObject("A");
        b = s.CreateObject("B");
        PointAt({480, 540});
    }

    void TearDown() override {
        driver.reset();
        engine_.reset();
        engine::Input::Reset();
    }

    engine::GameObject* Widget(const char* name, engine::GameObject* parent) {
        engine::GameObject* go = engine_->CurrentScene().CreateObject(name, &parent->transform());
        go->AddComponent<engine::RectTransform>();
        return go;
    }

    // Moves the pointer (pixels, origin bottom left) and lets one frame see it.
    void PointAt(glm::vec2 pixels) {
        engine::Input::QueueMouseMove(pixels);
        Frames(1);
    }
    void Frames(int n) { driver->RunFrames(n); }

    static float Alpha(const engine::Handle<engine::Graphic>& g) { return g->FinalAlpha(); }
    float MainAlpha() const { return Alpha(tip->tooltipGraphics.front()); }
    float ExtraAlpha() const { return Alpha(tip->extraGraphics.front()); }
    // Every graphic of the main panel but the Alt hint, which is disabled (and so still) without keywords.
    void ExpectMain(float alpha) const {
        for (auto& g : tip->tooltipGraphics) {
            if (g.Get() != tip->altImage.Get()) {
                EXPECT_FLOAT_EQ(Alpha(g), alpha) << g->gameObject()->name;
            }
        }
    }
    glm::vec2 Main() const { return tip->tooltipBG->anchoredPosition; }
    glm::vec2 Extra() const { return tip->extraBG->anchoredPosition; }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessDriver> driver;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    Tooltip* tip = nullptr;
    MiniTooltip* mini = nullptr;
};

TEST_F(TooltipTest, WakesHiddenAndFadesInAndOutOverATenthOfASecond) {
    EXPECT_EQ(Tooltip::Instance.Get(), tip);
    EXPECT_EQ(MiniTooltip::Instance.Get(), mini);
    ASSERT_EQ(tip->tooltipGraphics.size(), 4u);  // panel, name, description, Alt hint
    ASSERT_EQ(tip->extraGraphics.size(), 2u);
    for (auto& g : tip->tooltipGraphics) EXPECT_EQ(Alpha(g), 0.0f);
    for (auto& g : tip->extraGraphics) EXPECT_EQ(Alpha(g), 0.0f);

    tip->ShowInfo("Ember", "Ignites a piece.", a, false);
    EXPECT_EQ(tip->nameText->Text(), "Ember");
    EXPECT_EQ(tip->descText->Text(), "Ignites a piece.");
    Frames(FadeFrames / 2);
    EXPECT_NEAR(MainAlpha(), 0.5f, 0.02f);
    Frames(FadeFrames / 2 + 1);
    ExpectMain(1.0f);
    EXPECT_EQ(ExtraAlpha(), 0.0f);

    tip->HideInfo(a, false);
    Frames(FadeFrames / 2);
    EXPECT_NEAR(MainAlpha(), 0.5f, 0.02f);
    Frames(FadeFrames / 2 + 1);
    EXPECT_EQ(MainAlpha(), 0.0f);
    EXPECT_TRUE(tip->gameObject()->ActiveSelf());  // hidden is transparent, never inactive
}

TEST_F(TooltipTest, LeftAltShowsTheKeywordPanelOnlyWhenPressedWhileUp) {
    // Held before the tooltip shows: nothing.
    engine::Input::QueueKey(engine::KeyCode::LEFT_ALT, true);
    Frames(1);
    tip->ShowInfo("Hunger", "Gain Souls when a Voidborn piece falls.", a, false);
    Frames(FadeFrames + 1);
    EXPECT_EQ(ExtraAlpha(), 0.0f);
    EXPECT_TRUE(tip->altImage->Enabled());
    EXPECT_EQ(tip->currentExtraDescription,
              "<color=white>Souls</color> - Paid for each piece.\n<color=white>Void (X)</color> - Eats pieces.\n");

    // Released and pressed again while it is up: the panel fades in with the text, and out on release.
    engine::Input::QueueKey(engine::KeyCode::LEFT_ALT, false);
    Frames(1);
    engine::Input::QueueKey(engine::KeyCode::LEFT_ALT, true);
    Frames(1);
    EXPECT_EQ(tip->extraText->Text(), tip->currentExtraDescription);
    Frames(FadeFrames);
    for (auto& g : tip->extraGraphics) EXPECT_FLOAT_EQ(Alpha(g), 1.0f);
    engine::Input::QueueKey(engine::KeyCode::LEFT_ALT, false);
    Frames(FadeFrames + 1);
    EXPECT_EQ(ExtraAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(MainAlpha(), 1.0f);

    // A description without keywords: no hint, and Alt does nothing.
    tip->ShowInfo("Plain", "Nothing special.", b, false);
    Frames(1);
    EXPECT_FALSE(tip->altImage->Enabled());
    engine::Input::QueueKey(engine::KeyCode::LEFT_ALT, true);
    Frames(FadeFrames + 1);
    EXPECT_EQ(ExtraAlpha(), 0.0f);
}

TEST_F(TooltipTest, OnlyTheLastActivatorOrAForcedCloseHidesIt) {
    tip->ShowInfo("A", "a", a, false);
    tip->ShowInfo("B", "b", b, false);
    tip->HideInfo(a, false);  // A's leave event comes after B took over
    Frames(FadeFrames + 1);
    EXPECT_FLOAT_EQ(MainAlpha(), 1.0f);
    EXPECT_EQ(tip->nameText->Text(), "B");
    tip->HideInfo(nullptr, true);
    Frames(FadeFrames + 1);
    EXPECT_EQ(MainAlpha(), 0.0f);
    EXPECT_EQ(tip->lastActivator.Get(), b);

    mini->ShowInfo("Souls", a);
    mini->ShowInfo("Gold", b);
    mini->HideInfo(a, false);
    Frames(FadeFrames + 1);
    EXPECT_FLOAT_EQ(mini->graphics.front()->FinalAlpha(), 1.0f);
    EXPECT_EQ(mini->nameText->Text(), "Gold");
    mini->HideInfo(b, false);
    Frames(FadeFrames + 1);
    EXPECT_EQ(mini->graphics.front()->FinalAlpha(), 0.0f);
}

TEST_F(TooltipTest, HidesItselfFifteenSecondsAfterTheShow) {
    tip->ShowInfo("Hunger", "Gain Souls.", a, false);
    mini->ShowInfo("Souls", a);
    Frames(1490);
    EXPECT_FLOAT_EQ(MainAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(mini->graphics.front()->FinalAlpha(), 1.0f);
    Frames(10 + FadeFrames + 1);
    ExpectMain(0.0f);
    for (auto& g : mini->graphics) EXPECT_EQ(g->FinalAlpha(), 0.0f);
    // The pointer is still on the object, but the keywords are gone with it: Alt brings nothing back.
    EXPECT_TRUE(tip->currentExtraDescription.empty());
    EXPECT_FALSE(tip->altImage->Enabled());
    engine::Input::QueueKey(engine::KeyCode::LEFT_ALT, true);
    Frames(FadeFrames + 1);
    EXPECT_EQ(ExtraAlpha(), 0.0f);
    // Only the next show brings it back.
    tip->ShowInfo("Hunger", "Gain Souls.", a, false);
    Frames(FadeFrames + 1);
    EXPECT_FLOAT_EQ(MainAlpha(), 1.0f);
}

TEST_F(TooltipTest, FollowsThePointerAndFlipsSidesAfterTheFirstPlacement) {
    tip->ShowInfo("A", "a", a, false);
    Frames(1);
    EXPECT_EQ(tip->tooltip->GetComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(-480, 0));
    EXPECT_EQ(Main(), glm::vec2(265, 0));
    EXPECT_EQ(Extra(), glm::vec2(265, -140));

    // A show on the right half is placed on the old side, then flips.
    engine::Input::QueueMouseMove({1500, 540});
    Frames(1);
    tip->ShowInfo("B", "b", b, false);
    EXPECT_EQ(Main(), glm::vec2(265, 0));
    EXPECT_EQ(tip->directionMultiplier, -1.0f);
    Frames(1);
    EXPECT_EQ(tip->tooltip->GetComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(540, 0));
    EXPECT_EQ(Main(), glm::vec2(-205, 0));

    // Near the top the panels move down; near the bottom up, with the keyword panel above.
    PointAt({1500, 1000});
    EXPECT_EQ(Main(), glm::vec2(-205, -65));
    EXPECT_EQ(Extra(), glm::vec2(-205, -205));
    PointAt({1500, 100});
    EXPECT_EQ(Main(), glm::vec2(-205, 65));
    EXPECT_EQ(Extra(), glm::vec2(-205, 215));

    // The one-line panel: its own distance and narrower edge bands.
    mini->ShowInfo("Souls", a);
    Frames(1);
    EXPECT_EQ(mini->tooltipBG->anchoredPosition, glm::vec2(-110, 0));  // 100 of 1080 is inside its band
    PointAt({200, 1060});
    mini->ShowInfo("Souls", a);
    Frames(1);
    EXPECT_EQ(mini->tooltipBG->anchoredPosition, glm::vec2(110, -65));
    EXPECT_EQ(mini->tooltip->GetComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(-760, 520));
}

TEST_F(TooltipTest, DescriptionOnlyModeUsesTheKeywordPanelAlone) {
    tip->ShowInfo("Card", "Summon two Souls-eaters.", a, true);
    Frames(1);
    EXPECT_EQ(Extra(), glm::vec2(220, 0));
    EXPECT_EQ(tip->extraText->Text(), "<color=white>Souls</color> - Paid for each piece.\n");
    // Faded in every frame, it still arrives.
    Frames(FadeFrames);
    EXPECT_FLOAT_EQ(ExtraAlpha(), 1.0f);
    EXPECT_EQ(MainAlpha(), 0.0f);
    EXPECT_EQ(tip->nameText->Text(), "");

    // Without a keyword it hides at once.
    tip->ShowInfo("Card", "Nothing to explain.", b, true);
    Frames(FadeFrames + 1);
    EXPECT_EQ(ExtraAlpha(), 0.0f);
    EXPECT_FALSE(tip->altImage->Enabled());
}

}  // namespace
