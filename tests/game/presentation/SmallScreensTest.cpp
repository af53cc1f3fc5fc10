/*
 * Puts small screen components into an otherwise bare scene, runs the clock and reads back alphas,
 * active flags, textures and positions. Several of them act the moment they are switched on, so
 * their objects are built inactive, given their references and then activated. Sounds are counted
 * by name through a log component in the same scene. Pointer events are passed straight to the
 * handlers, so no hit test takes part in them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/TutorialScreen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/presentation/DissipateGraphics.h"
#include "game/presentation/Help.h"
#include "game/presentation/Hoverable.h"
#include "game/presentation/LossScreen.h"
#include "game/presentation/MenuButton.h"
#include "game/presentation/MobileManager.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/game/presentation/SoundLog.h"

namespace {

using SmallScreensTest = CoreFixture;

TEST_F(SmallScreensTest, TheLossFadesInPlaysItsSoundAndStartsTheSceneAfresh) {
    int builds = 0;
    // Counts how often the scene is built, and leaves an object by which the new one can be
    // recognised.
    engine_->RegisterScene("Main", [&](engine::Scene& s) {
        ++builds;
        s.CreateObject("Fresh");
    });
    // Made before the loss screen wakes, so a sound played on waking is counted too.
    auto* sounds = scene().CreateObject("FX")->AddComponent<SoundLog>();
    engine::GameObject* go = scene().CreateObject("Loss");
    go->SetActive(false);
    auto* loss = go->AddComponent<LossScreen>();
    loss->lossScreen = scene().CreateObject("Picture", &go->transform())->AddComponent<engine::Image>();
    loss->lossText = scene().CreateObject("Text", &go->transform())->AddComponent<engine::Label>();
    go->SetActive(true);
    EXPECT_EQ(loss->lossScreen->FadeAlpha(), 0.0f);
    driver_->RunSeconds(2.5f);
    EXPECT_NEAR(loss->lossScreen->FadeAlpha(), 0.5f, 0.02f);  // half of its 5 s fade
    EXPECT_EQ(sounds->Count("LossSound"), 1);
    // This brings the clock to 8.4 s with no restart yet, and the next 0.2 s bring it to 8.6, so
    // the restart falls between the two.
    driver_->RunSeconds(5.9f);
    EXPECT_EQ(builds, 0);
    driver_->RunSeconds(0.2f);
    EXPECT_EQ(builds, 1);
    // Asks for the scene anew, since the one in use before the restart has been replaced.
    EXPECT_TRUE(scene().Find("Fresh"));
}

TEST_F(SmallScreensTest, PanelsFadeInWhenShownAndMenuDecorationsFollowThePointer) {
    engine::GameObject* panel = scene().CreateObject("Panel");
    panel->SetActive(false);
    panel->AddComponent<DissipateGraphics>();
    // Added while the panel is off, so the fade finds it when the panel comes on.
    auto* image = scene().CreateObject("Image", &panel->transform())->AddComponent<engine::Image>();
    panel->SetActive(true);
    EXPECT_EQ(image->FadeAlpha(), 0.0f);
    driver_->RunSeconds(1.02f);
    EXPECT_FLOAT_EQ(image->FadeAlpha(), 1.0f);

    auto* sounds = scene().CreateObject("FX")->AddComponent<SoundLog>();
    engine::GameObject* buttonObject = scene().CreateObject("Button");
    buttonObject->SetActive(false);
    auto* button = buttonObject->AddComponent<MenuButton>();
    button->arrow = scene().CreateObject("Arrow", &buttonObject->transform())->AddComponent<engine::Image>();
    auto* hover = buttonObject->AddComponent<Hoverable>();
    buttonObject->SetActive(true);
    EXPECT_FALSE(button->arrow->gameObject()->ActiveSelf());
    const engine::PointerEventData pointer;
    // Both components sit on one object, so one pointer entry is given to both and must yield a
    // single hover sound between them.
    button->OnPointerEnter(pointer);
    hover->OnPointerEnter(pointer);
    EXPECT_TRUE(button->arrow->gameObject()->ActiveSelf());
    EXPECT_EQ(sounds->Count("UIHoverOver"), 1);
    button->OnPointerExit(pointer);
    EXPECT_FALSE(button->arrow->gameObject()->ActiveSelf());
}

TEST_F(SmallScreensTest, TheMobileSwitchesAndTheHelpPicture) {
    // Each object starts in the opposite state to the one expected, so neither check can pass
    // untouched.
    engine::GameObject* on = scene().CreateObject("On");
    on->SetActive(false);
    engine::GameObject* off = scene().CreateObject("Off");
    auto* mobile = scene().CreateObject("Mobile")->AddComponent<MobileManager>();
    mobile->EnableOnMobile.emplace_back(on);
    mobile->DisableOnMobile.emplace_back(off);
    driver_->RunFrames(1);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());

    engine::GameObject* helpObject = scene().CreateObject("Help");
    helpObject->SetActive(false);
    auto* help = helpObject->AddComponent<Help>();
    // The button picture lies outside the help object, so it is still there to change once the
    // help is switched off.
    help->buttonImg = scene().CreateObject("ButtonImage")->AddComponent<engine::Image>();
    help->qMark = std::make_shared<engine::Texture>(1, 1, std::vector<uint8_t>(4, 255));
    help->back = std::make_shared<engine::Texture>(1, 1, std::vector<uint8_t>(4, 0));
    helpObject->SetActive(true);
    EXPECT_EQ(help->buttonImg->texture, help->back);
    helpObject->SetActive(false);
    EXPECT_EQ(help->buttonImg->texture, help->qMark);
}

}  // namespace

namespace {

TEST_F(SmallScreensTest, TheTutorialArrowsFollowTheirTablePointsAsTheCameraMoves) {
    engine::GameObject* camObject = scene().CreateObject("Camera");
    // The tutorial is given the canvas but no camera, so the main one is marked by its tag.
    camObject->tag = "MainCamera";
    auto* camera = camObject->AddComponent<engine::Camera>();
    camObject->transform().SetPosition(glm::vec3(0.0f, 4.0f, -2.0f));
    camObject->transform().LookAt(glm::vec3(0.0f));
    engine::GameObject* canvasObject = scene().CreateObject("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* go = scene().CreateObject("Tutorial", &canvasObject->transform());
    auto* tutorial = go->AddComponent<TutorialScreen>();
    tutorial->canvas = canvas;
    tutorial->pactCrystalOffset = glm::vec2(0.0f, 80.0f);
    engine::GameObject* arrow = scene().CreateObject("Arrow", &go->transform());
    auto* rect = arrow->AddComponent<engine::RectTransform>();
    tutorial->PactCrystalArrow = arrow;
    driver_->RunFrames(1);
    // Exact equality holds because the test goes through the same projection and adds the same
    // offset of 80.
    EXPECT_EQ(rect->anchoredPosition, canvas->WorldToCanvasPoint(TutorialScreen::PactCrystalPoint, camera) + glm::vec2(0, 80));
    // Kept to show that the arrow really moves with the camera and is not right by standing still.
    const glm::vec2 before = rect->anchoredPosition;
    camObject->transform().SetPosition(glm::vec3(1.5f, 4.0f, -2.0f));
    camObject->transform().LookAt(glm::vec3(0.5f, 0.0f, 0.0f));
    driver_->RunFrames(1);
    EXPECT_NE(rect->anchoredPosition, before);
    EXPECT_EQ(rect->anchoredPosition, canvas->WorldToCanvasPoint(TutorialScreen::PactCrystalPoint, camera) + glm::vec2(0, 80));
    arrow->SetActive(false);  // a hidden arrow is left where it was
    camObject->transform().SetPosition(glm::vec3(-1.5f, 4.0f, -2.0f));
    // Read after the camera moved but before the frame runs, so an arrow that still followed would
    // differ.
    const glm::vec2 hidden = rect->anchoredPosition;
    driver_->RunFrames(1);
    EXPECT_EQ(rect->anchoredPosition, hidden);
}

}  // namespace
