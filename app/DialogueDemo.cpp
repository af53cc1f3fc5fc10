/*
 * Sets up a scene in which the dialogue box and the tooltip can be tried without playing a round.
 * BuildDialogueDemo assembles an inactive canvas over the demo board, wakes it, and only then adds
 * the driver, whose routine plays one conversation over and over. The hover icon is independent of
 * that loop and reaches the tooltip through its shared instance.
 */
#include "app/DialogueDemo.h"

#include <string>

#include "app/DemoScene.h"
#include "app/DialogueBoxLayout.h"
#include "app/UiBlocks.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameResources.h"
#include "game/presentation/EnemyMessage.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/Tooltip.h"

using namespace engine;
using namespace UiBlocks;

namespace {

// Plays the guide conversation through the box, and again a moment after it has closed.
class DialogueDemoDriver : public Component {
public:
    static constexpr float RepeatDelay = 1.5f;  // from the box closing to the next playing, seconds

    Handle<EnemyScreen> screen;

    void Start() override { StartRoutine(Loop()); }

private:
    // The conversation is loaded once and lives in the routine's frame, so its messages stay valid
    // across the waits. The screen is tested again before each playing: the loop ends if it has
    // gone, and never starts for an empty conversation.
    Routine Loop() {
        Conversation guide = Conversation::Load("Dialogue/Guide");
        while (screen && !guide.Messages.empty()) {
            co_await screen->DisplayMessageRoutine(guide.Name, guide.Messages, guide.Fullscreen, false,
                                                   guide.SoundProfile);
            co_await WaitForSeconds(RepeatDelay);
        }
    }
};

// A pact icon that shows the tooltip while the pointer is over it.
class DemoHoverInfo : public Component, public PointerHandler {
public:
    std::string title, description;
    void OnPointerEnter(const PointerEventData&) override {
        if (Tooltip::Instance) Tooltip::Instance->ShowInfo(title, description, gameObject(), false);
    }
    // Passes the same object as ShowInfo did, which tells the tooltip whose text is to go.
    void OnPointerExit(const PointerEventData&) override {
        if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), false);
    }
};

}  // namespace

void BuildDialogueDemo(Scene& scene) {
    BuildDemoScene(scene);
    scene.CreateObject("GameResources")->AddComponent<GameResources>();  // the tooltip's keywords

    GameObject* canvas = scene.CreateObject("Dialogue Canvas");
    // Inactive until the box, icon and tooltip are all below it, so GameUI and the rest wake to a
    // complete tree.
    canvas->SetActive(false);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = 1;
    canvas->AddComponent<GameUI>();

    EnemyScreen* screen = BuildDialogueBox(scene, canvas);

    // A pact icon to hover for the tooltip.
    Image* icon = Panel(scene, "Pact Icon", canvas, {1.0f, 1.0f}, {-110, -230}, {110, 110}, {0.45f, 0.3f, 0.75f, 1},
                        true);
    // Without this the pointer would pass through the image and the hover handlers would not be
    // called.
    icon->raycastTarget = true;
    auto* hover = icon->gameObject()->AddComponent<DemoHoverInfo>();
    hover->title = "Hungry Void";
    hover->description = "When a piece is knocked off, Void 1: gain 5 Souls for each piece it eats.";

    // Built after the icon and the dialogue box, so it draws over both.
    BuildTooltip(scene, canvas);

    canvas->SetActive(true);
    scene.CreateObject("Dialogue Demo")->AddComponent<DialogueDemoDriver>()->screen = screen;
}
