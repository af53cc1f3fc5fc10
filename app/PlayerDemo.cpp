#include "app/PlayerDemo.h"

#include <memory>

#include "app/DemoStage.h"
#include "app/TouchStickLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/BoardContent.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/board/GameBoard.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/content/RunContent.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/InteractionManager.h"
#include "game/presentation/MobileScreen.h"

namespace {

// Starts the player's turn and plays the hand's part through the input queue, as the window would report it.
class ShotScript : public engine::Component {
public:
    // Frames of the script, counted from the scene's first frame.
    static constexpr int TapFrame = 20;
    static constexpr int PressFrame = 35;
    static constexpr int DragFrames = 12;   // the drag is spread over these
    static constexpr int ReleaseFrame = 70;
    static constexpr float DragLength = 420.0f;  // stick units, below the strength cap

    engine::Handle<engine::Camera> camera;
    engine::Handle<MobileScreen> stick;
    engine::Handle<Game> game;
    glm::vec3 tapAt{0.15f, 0.0f, -1.0f};  // on the player's side of the board

    void Start() override {
        start = engine::Time::FrameCount();
        if (Player* player = Player::Instance.Get()) turn = player->StartRoutine(player->PlayerTurn());
    }
    void Update() override {
        const int64_t f = engine::Time::FrameCount() - start;
        engine::Camera* cam = camera.Get();
        MobileScreen* pad = stick.Get();
        if (!cam || !pad) return;
        if (f == TapFrame) {
            engine::Input::QueueMouseMove(glm::vec2(cam->WorldToScreenPoint(tapAt)));
            engine::Input::QueueMouseButton(0, true);
        } else if (f == TapFrame + 3) {
            engine::Input::QueueMouseButton(0, false);
        } else if (f == PressFrame) {
            engine::Input::QueueMouseMove(PadScreenPoint(glm::vec2(0.0f)));
            engine::Input::QueueMouseButton(0, true);
        } else if (f > PressFrame && f <= PressFrame + DragFrames) {
            // Down and a little to the left: the Opus goes the other way, up the board and a little to the right.
            float t = float(f - PressFrame) / float(DragFrames);
            engine::Input::QueueMouseMove(PadScreenPoint(t * DragLength * glm::vec2(-0.12f, -0.993f)));
        } else if (f == ReleaseFrame) {
            engine::Input::QueueMouseButton(0, false);
        }
        // The turn counts contacts and eliminations from the release until the board settles.
        if (Game* g = game.Get(); g && f > ReleaseFrame) g->TurnActive = Player::Instance &&
                                                                   Player::Instance->CurrentState == PlayerState::FREE;
    }

private:
    glm::vec2 PadScreenPoint(glm::vec2 padPoint) const {
        MobileScreen* pad = stick.Get();
        glm::vec2 canvasPoint = pad->bigCircle->Rect().LocalToCanvas(padPoint);
        return pad->canvas->CanvasToScreenPoint(canvasPoint);
    }

    int64_t start = 0;
    engine::RoutineHandle turn;
};

}  // namespace

void BuildPlayerDemo(engine::Scene& scene) {
    BoardContent::RegisterTemplates();
    RunContent::RegisterTemplates();  // the floating point numbers of a knocked-off disc

    engine::Camera* camera = AddDemoCamera(scene, 65.0f, 4.2f, glm::vec3(0.0f, 0.0f, 0.1f));
    AddOverheadLight(scene, 1.0f);

    scene.CreateObject("EventManager")->AddComponent<EventManager>();
    scene.CreateObject("GameResources")->AddComponent<GameResources>();
    scene.CreateObject("FXManager")->AddComponent<FXManager>();
    scene.CreateObject("PointManager")->AddComponent<PointManager>()->LoadTuning();
    auto* player = scene.CreateObject("Player")->AddComponent<Player>();
    auto* enemy = scene.CreateObject("Enemy")->AddComponent<Enemy>();
    Enemy::Instance = enemy;
    auto* game = scene.CreateObject("Game")->AddComponent<Game>();
    game->Player = player;
    engine::Templates::Instantiate("Prefabs/GameBoard");

    // A cluster of the enemy's discs up the board from the player's side.
    const glm::vec2 spots[] = {{0.2f, -0.3f}, {0.3f, -0.12f}, {0.12f, -0.12f}, {0.38f, 0.08f}, {0.05f, 0.1f},
                               {-0.5f, 0.5f}, {0.6f, 0.6f}};
    for (glm::vec2 at : spots) {
        Piece* piece = engine::Templates::Instantiate("Prefabs/Piece")->GetComponent<Piece>();
        auto parameters = std::make_unique<PieceParameters>(piece);
        parameters->Owner = enemy;
        parameters->DiesOffBoard = true;
        piece->Init(std::move(parameters));
        piece->RB->SetPosition(glm::vec3(at.x, 0.05f, at.y));
    }

    // The interface: the touch stick at the bottom right and the tap-to-place hint.
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->SetActive(false);
    canvas->AddComponent<engine::RectTransform>();
    auto* canvasComponent = canvas->AddComponent<engine::Canvas>();
    MobileScreen* stick = BuildTouchStick(scene, canvas, canvasComponent);
    canvas->AddComponent<GameUI>();
    canvas->SetActive(true);

    scene.CreateObject("InteractionManager")->AddComponent<InteractionManager>();
    auto* script = scene.CreateObject("ShotScript")->AddComponent<ShotScript>();
    script->camera = camera;
    script->stick = stick;
    script->game = game;
}
