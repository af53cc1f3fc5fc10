/*
 * Adds two full-size objects under the canvas, one for notifications and one for tutorials, and
 * hands each screen component the widgets it drives. Nothing shows at first: the banner is parked
 * at its hidden height and the arrows are inactive. The canvas must not be null and should carry a
 * Canvas component, which the tutorial screen is given.
 */
#include "app/NotificationLayout.h"

#include "app/UiBlocks.h"
#include "engine/ui/Canvas.h"
#include "game/presentation/NotificationScreen.h"
#include "game/presentation/TutorialScreen.h"

namespace {
const glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
}

// The banner is anchored to the middle of the top edge, so its y offset counts from there and
// HiddenY is where it rests.
void BuildNotificationScreens(engine::Scene& scene, engine::GameObject* canvas) {
    engine::GameObject* screenObject = scene.CreateObject("NotificationScreen", &canvas->transform());
    screenObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* screen = screenObject->AddComponent<NotificationScreen>();
    // The banner lives beside the screen's content, not in it: it shows without the screen being enabled.
    engine::Image* banner = UiBlocks::Panel(scene, "Notification", screenObject, glm::vec2(0.5f, 1.0f),
                                            glm::vec2(0.0f, NotificationScreen::HiddenY), glm::vec2(760.0f, 150.0f),
                                            glm::vec4(0.1f, 0.06f, 0.1f, 0.95f), true);
    screen->notification = &banner->Rect();
    // Title and description share the banner's 150 units of height: the title covers 0 to 60 above
    // the centre, the description 5 to 55 below it.
    screen->titleText = UiBlocks::Text(scene, "Title", banner->gameObject(), glm::vec2(0.5f), glm::vec2(0.0f, 30.0f),
                                       glm::vec2(720.0f, 60.0f), 44.0f, engine::TextAlignment::MIDDLE_CENTER, kGold);
    screen->descText = UiBlocks::Text(scene, "Description", banner->gameObject(), glm::vec2(0.5f),
                                      glm::vec2(0.0f, -30.0f), glm::vec2(720.0f, 50.0f), 30.0f,
                                      engine::TextAlignment::MIDDLE_CENTER, UiBlocks::Ink);

    engine::GameObject* tutorialObject = scene.CreateObject("TutorialScreen", &canvas->transform());
    tutorialObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* tutorial = tutorialObject->AddComponent<TutorialScreen>();
    tutorial->canvas = canvas->GetComponent<engine::Canvas>();
    // Both arrows are centred on the canvas until something moves them, and start inactive so that
    // they don't show there.
    auto arrow = [&](const char* name) {
        engine::Image* a = UiBlocks::Panel(scene, name, tutorialObject, glm::vec2(0.5f), glm::vec2(0.0f),
                                           glm::vec2(44.0f, 44.0f), kGold, true);
        a->gameObject()->SetActive(false);
        return a->gameObject();
    };
    tutorial->PactCrystalArrow = arrow("PactCrystalArrow");
    tutorial->ShopLockArrow = arrow("ShopLockArrow");
    tutorial->pactCrystalOffset = glm::vec2(0.0f, 80.0f);
    tutorial->shopLockOffset = glm::vec2(0.0f, 80.0f);
}
