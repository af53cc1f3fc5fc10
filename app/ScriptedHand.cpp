/*
 * Plays the game by turning what is on screen into queued mouse and key events, one gesture at a
 * time. Each Update either works through the pending steps, counts down the pause after a gesture,
 * or looks at the game afresh and queues at most one new gesture. That look runs from the menu
 * through the message and pact screens to the board, and the first match wins, so the order of the
 * tests is their priority. Only the count of runs started is remembered between gestures, so a
 * gesture that changed nothing is chosen again.
 */
#include "app/ScriptedHand.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "app/MiniBoards.h"
#include "app/GreedBoxChoice.h"
#include "app/OfferChoice.h"
#include "app/SelectionChoice.h"
#include "game/pacts/PactIcon.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GameBoard.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/presentation/MobileScreen.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/progression/MiniPlayer.h"
#include "game/progression/RouletteScreen.h"
#include "game/progression/ShopScreen.h"
#include "game/progression/UrnScreen.h"

namespace {

bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

// The first button in search order wins, so reordering a panel's buttons changes what the hand
// clicks. Null for an unset panel or one without a button.
engine::RectTransform* FirstButton(const engine::Handle<engine::GameObject>& panel) {
    if (!panel) return nullptr;
    std::vector<engine::Button*> buttons = panel->GetComponentsInChildren<engine::Button>(false);
    return buttons.empty() ? nullptr : buttons.front()->gameObject()->GetComponent<engine::RectTransform>();
}

// The first shown button of that name under the panel, or none.
engine::RectTransform* ButtonNamed(const engine::Handle<engine::GameObject>& panel, const std::string& name) {
    if (!panel) return nullptr;
    for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>(false))
        if (button->gameObject()->name == name) return button->gameObject()->GetComponent<engine::RectTransform>();
    return nullptr;
}

// Goes through canvas space; a rect without a canvas gets its canvas point back unconverted.
glm::vec2 CanvasToScreen(engine::RectTransform* rect, glm::vec2 localPoint) {
    engine::Canvas* canvas = rect->GetCanvas();
    glm::vec2 canvasPoint = rect->LocalToCanvas(localPoint);
    return canvas ? canvas->CanvasToScreenPoint(canvasPoint) : canvasPoint;
}

}  // namespace

// The wait counts from the step before it: 0 runs on the next Update, 2 lets two Updates pass and
// runs on the third.
void ScriptedHand::Later(int frames, std::function<void()> step) { steps.emplace_back(frames, std::move(step)); }

// Move, press and release each land on their own Update: with these waits, the first, fourth and
// seventh after queuing. The point is fixed at queuing, so a widget that moves meanwhile is not
// followed.
void ScriptedHand::Click(glm::vec2 screenPoint) {
    Later(0, [screenPoint] { engine::Input::QueueMouseMove(screenPoint); });
    Later(2, [] { engine::Input::QueueMouseButton(0, true); });
    Later(2, [] { engine::Input::QueueMouseButton(0, false); });
}

// A null rect queues nothing, so a failed search can be passed straight in; no pause starts and
// Update looks again on the next frame.
void ScriptedHand::ClickWidget(engine::RectTransform* rect) {
    if (rect) Click(CanvasToScreen(rect, glm::vec2(0.0f)));
}

// Picks the enemy piece nearest in the board's plane and always drags the full length, whatever
// the distance. An enemy 3 along x and 4 along z is 5 away, which gives the aim (0.6, 0.8) and the
// drag (-252, -336).
void ScriptedHand::Shoot() {
    Player* player = Player::Instance.Get();
    MobileScreen* stick = GameUI::Instance ? GameUI::Instance->MobileScreen.Get() : nullptr;
    GameBoard* board = GameBoard::Instance.Get();
    if (!player || !player->CurrentPiece() || !stick || !stick->bigCircle || !board) return;
    const glm::vec3 from = player->CurrentPiece()->transform().Position();
    // Stays in use when no enemy piece is found, so the shot still leaves, along +z.
    glm::vec3 aim(0.0f, 0.0f, 1.0f);
    float best = std::numeric_limits<float>::max();
    for (Piece* piece : board->GetPieces(Enemy::Instance.Get())) {
        glm::vec3 d = piece->transform().Position() - from;
        d.y = 0.0f;
        // The lower bound keeps a piece at the very same spot from dividing by zero.
        if (float l = glm::length(d); l > 1e-4f && l < best) best = l, aim = d / l;
    }
    // The stick aims against the drag: to send the Opus along (x, z), drag towards (−x, −z) on the pad.
    Drag(glm::vec2(-aim.x, -aim.z) * DragLength);
}

void ScriptedHand::Drag(glm::vec2 drag) {
    MobileScreen* stick = GameUI::Instance ? GameUI::Instance->MobileScreen.Get() : nullptr;
    if (!stick || !stick->bigCircle) return;
    engine::RectTransform* pad = &stick->bigCircle->Rect();
    // The pad is projected when the step runs, not when it is queued, so the drag follows the pad
    // if the layout shifts.
    Later(0, [pad] { engine::Input::QueueMouseMove(CanvasToScreen(pad, glm::vec2(0.0f))); });
    Later(2, [] { engine::Input::QueueMouseButton(0, true); });
    for (int i = 1; i <= DragFrames; ++i) {
        // Even steps up to the full drag: 420 units over 12 moves add 35 each.
        const glm::vec2 at = drag * (float(i) / float(DragFrames));
        Later(1, [pad, at] { engine::Input::QueueMouseMove(CanvasToScreen(pad, at)); });
    }
    // The longer wait holds the stick at its full drag for a few frames before letting go.
    Later(4, [] { engine::Input::QueueMouseButton(0, false); });
}

void ScriptedHand::Update() {
    if (!steps.empty()) {
        if (steps.front().first-- > 0) return;
        auto step = std::move(steps.front().second);
        // Removed before it runs, so that after the last step the queue tests empty and the pause
        // begins.
        steps.pop_front();
        step();
        if (steps.empty()) idle = PauseFrames;
        return;
    }
    if (idle > 0) {
        --idle;
        return;
    }
    MainMenu* menu = MainMenu::Instance.Get();
    if (menu && menu->ContentActive()) {
        // Back at the menu after its last run, the hand rests.
        if (runsStarted >= runs) return;
        // The overwrite question comes first, so it is answered even if a panel behind it still
        // shows.
        if (Shown(menu->overwriteMenu)) {
            ClickWidget(FirstButton(menu->overwriteMenu));
        } else if (Shown(menu->chooseGamemode)) {
            // The campaign, on its first gamemode and domain.
            if (engine::RectTransform* descend = ButtonNamed(menu->chooseGamemode, "Descend")) {
                ClickWidget(descend);
                // Only Descend counts as a start; the click on Campaign merely leads to it on a
                // later look.
                ++runsStarted;
            } else {
                ClickWidget(ButtonNamed(menu->chooseGamemode, "Campaign"));
            }
        } else if (Shown(menu->main)) {
            ClickWidget(FirstButton(menu->main));
        }
        return;
    }
    // A line that waits for a click is sent on with Space, as a reader would.
    if (EnemyScreen* box = GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr;
        box && box->DisplayingMessage()) {
        Later(0, [] { engine::Input::QueueKey(engine::KeyCode::SPACE, true); });
        Later(2, [] { engine::Input::QueueKey(engine::KeyCode::SPACE, false); });
        return;
    }
    if (RoundEndScreen* tally = GameUI::Instance ? GameUI::Instance->RoundEndScreen.Get() : nullptr;
        tally && tally->nextButton && tally->nextButton->gameObject()->ActiveInHierarchy()) {
        ClickWidget(&tally->nextButton->Rect());
        return;
    }
    // A message that waits for its button (the Devil's Curse, a censored pact) is confirmed.
    if (GenericMessageScreen* message = GameUI::Instance ? GameUI::Instance->GenericMessageScreen.Get() : nullptr;
        message && message->ScreenEnabled()) {
        ClickWidget(FirstButton(message->content));
        return;
    }
    // The roulette's prize is taken.
    if (RouletteScreen* prize = GameUI::Instance ? GameUI::Instance->RouletteScreen.Get() : nullptr;
        prize && prize->ScreenEnabled() && prize->CurrentUpgrade()) {
        ClickWidget(FirstButton(prize->content));
        return;
    }
    // A pact selection of the urn: the first pact it shows.
    if (UrnScreen* urn = GameUI::Instance ? GameUI::Instance->UrnScreen.Get() : nullptr)
        if (PactIcon* icon = SelectionChoice::For(*urn)) {
            ClickWidget(icon->gameObject()->GetComponent<engine::RectTransform>());
            return;
        }
    // A pact offer: a tag, then the first card it can hold, or Skip.
    if (ShopScreen* offer = GameUI::Instance ? GameUI::Instance->ShopScreen.Get() : nullptr)
        if (std::optional<OfferChoice> choice = OfferChoice::For(*offer)) {
            ClickWidget(choice->widget);
            return;
        }
    // A box of the Greed layer over the board, clicked where it shows.
    if (std::optional<GreedBoxChoice> box = GreedBoxChoice::For()) {
        ClickWidget(box->Widget());
        return;
    }
    // The screens above are answered even while the game is locked; only gestures on the board
    // wait for the lock to lift.
    if (GameUI::CurrentLockState() == LockState::LOCKED) return;
    // Between rounds: a flick at the target the hand chooses, as long as the strength asks.
    if (std::optional<MiniShot> flick = ChooseMiniShot()) {
        // Reversed like the drag in Shoot, but its length varies with the strength.
        Drag(glm::vec2(-flick->direction.x, -flick->direction.z) * (flick->strength * MiniPlayer::AimUnitsPerStrength));
        return;
    }
    Player* player = Player::Instance.Get();
    if (!player) return;
    if (player->CurrentState == PlayerState::PLACING && player->FiringNewPiece()) {
        GameBoard* board = GameBoard::Instance.Get();
        engine::Camera* camera = engine::Camera::Main();
        if (!board || !camera) return;
        // Halfway between the nearest and farthest allowed distance, so limits of 2 and 4 would
        // give 3.
        const glm::vec3 spot =
            board->GetBoardVector(BoardQuadrant::BOTTOM) * (0.5f * (board->MinPieceDist + board->MaxPieceDist));
        Click(glm::vec2(camera->WorldToScreenPoint(spot)));
    } else if (player->CurrentState == PlayerState::FIRING) {
        Shoot();
    }
}
