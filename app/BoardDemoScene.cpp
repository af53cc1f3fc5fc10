/*
 * Builds a board that plays by itself. BuildBoardDemoScene sets up the camera, the light, the
 * manager objects and the board, then adds a driver component as the last object. From then on the
 * driver's Update does the work: it times how long the board has been still, then ends the turn,
 * cleans up, refills the enemy discs and fires the next shot. The driver finds the board, the game
 * and both owners through their static Instance on every use, so it keeps no pointers of its own
 * between frames.
 */
#include "app/BoardDemoScene.h"

#include <cmath>

#include "app/DemoStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/services/Random.h"
#include "game/content/BoardContent.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/board/GameBoard.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/FXManager.h"

using namespace engine;

namespace {

// Plays shots by itself: whenever the board has settled, the Opus is flicked at an enemy disc, and the enemy's
// discs are topped up.
class BoardDemoDriver : public Component {
public:
    static constexpr int EnemyPieces = 7;
    static constexpr float ShotSpeed = 3.2f;     // units/s
    static constexpr float SettleWait = 0.6f;    // seconds of a still board before the next shot

    void Start() override { TopUp(); }

    void Update() override {
        GameBoard* board = GameBoard::Instance.Get();
        Game* game = Game::Instance.Get();
        if (!board || !game) return;
        // Shoot sets this clock to zero, so it holds the time since the last shot. It advances
        // whether or not the discs are moving, because it comes before the state check.
        if (Player* player = Player::Instance.Get()) player->ActiveTurnTime += Time::DeltaTime();
        // A frame in any other state clears the timer, so the wait has to be one unbroken still
        // spell: at 60 frames a second, about 36 frames in a row.
        if (board->BoardState != BoardState::PIECES_STATIONARY) {
            still = 0.0f;
            return;
        }
        still += Time::DeltaTime();
        if (still < SettleWait) return;
        still = 0.0f;
        // The turn is closed first. The refill follows the cleanup so that it counts the discs the
        // cleanup left, and the shot comes last so that it chooses its target from the refilled
        // board.
        game->TurnActive = false;
        board->CleanupBoard();
        TopUp();
        Shoot(*board, *game);
    }

private:
    // Returns null when the template can't be made. The template must carry a Piece with a rigid
    // body, as both are used unchecked. The piece takes ownership of its parameters in Init.
    Piece* Make(const char* path, Owner* owner, bool opus, const glm::vec3& at) {
        GameObject* go = Templates::Instantiate(path);
        if (!go) return nullptr;
        Piece* piece = go->GetComponent<Piece>();
        auto parameters = std::make_unique<PieceParameters>(piece);
        parameters->Owner = owner;
        parameters->Opus = opus;
        // Only enemy discs are set to die off the board; TopUp replaces them, while the Opus is
        // meant to be shot again.
        parameters->DiesOffBoard = !opus;
        parameters->ConstrainedQuadrant = opus ? BoardQuadrant::BOTTOM : BoardQuadrant::TOP;
        piece->Init(std::move(parameters));
        piece->RB->SetPosition(at + glm::vec3(0, 0.05f, 0));
        FXManager::SpawnVFX("SpawnIn", at, 1.0f, false);
        return piece;
    }

    void TopUp() {
        GameBoard* board = GameBoard::Instance.Get();
        GameResources* resources = GameResources::Instance.Get();
        if (!board || !resources) return;
        // Only the shortfall is made: with four discs left the loop runs for 4, 5 and 6, and with
        // seven or more it doesn't run.
        int have = int(board->GetPieces(Enemy::Instance.Get()).size());
        for (int i = have; i < EnemyPieces; ++i) {
            glm::vec3 spot = resources->GetRandomBoardPosition(board->PieceRadius * 1.5f, true);
            // A full board ends the refill early; the next one, before the following shot, tries
            // again.
            if (GameResources::IsNoFreeSpot(spot)) break;
            // A spot further than 0.85 from the centre is pulled in along its own direction: (1.2,
            // 0, 0.5) has length 1.3 and becomes about (0.78, 0, 0.33). A new Opus starts at z =
            // -1, outside that circle.
            if (glm::length(spot) > 0.85f) spot *= 0.85f / glm::length(spot);  // leave the Opus its lane
            Make("Prefabs/Piece", Enemy::Instance.Get(), false, spot);
        }
    }

    void Shoot(GameBoard& board, Game& game) {
        Player* player = Player::Instance.Get();
        std::vector<Piece*> opus = board.GetPieces(player);
        Piece* shooter = opus.empty() ? nullptr : opus.front();
        if (!shooter) shooter = Make("Prefabs/Opus", player, true, glm::vec3(0, 0, -1.0f));
        if (!shooter) return;
        std::vector<Piece*> targets = board.GetPieces(Enemy::Instance.Get());
        glm::vec3 from = shooter->transform().Position();
        // With no enemy disc to aim at, the shot goes towards the centre of the board.
        glm::vec3 to = targets.empty() ? glm::vec3(0) : targets[Random::Instance().Range(0, int(targets.size()))]->transform().Position();
        glm::vec3 dir = to - from;
        dir.y = 0.0f;
        // An Opus lying on its aim point gives a zero vector, which can't be normalized, so the
        // shot goes along +z instead.
        if (glm::length(dir) < 1e-4f) dir = glm::vec3(0, 0, 1);
        dir = glm::normalize(dir);
        float jitter = glm::radians(Random::Instance().Range(-4.0f, 4.0f));
        // Turns the direction about the vertical axis by up to 4 degrees either way. The length
        // stays 1, so the speed is still ShotSpeed: (0, 0, 1) turned by 4 degrees is about (0.07,
        // 0, 0.998).
        dir = glm::vec3(dir.x * std::cos(jitter) + dir.z * std::sin(jitter), 0, -dir.x * std::sin(jitter) + dir.z * std::cos(jitter));
        if (player) player->ActiveTurnTime = 0.0f;
        game.TurnActive = true;
        shooter->SetFired();
        shooter->RB->SetVelocity(dir * ShotSpeed);
    }

    float still = 0.0f;  // seconds the board has been still
};

}  // namespace

void BuildBoardDemoScene(Scene& scene) {
    BoardContent::RegisterTemplates();

    Camera* camera = AddDemoCamera(scene, 70.0f, 4.6f, glm::vec3(0.0f), true);
    // Needs the holder that the last argument above asks for; without it there would be no parent
    // to put the shake on.
    camera->transform().Parent()->gameObject().AddComponent<CameraShake>();

    AddOverheadLight(scene, 0.9f);

    scene.CreateObject("EventManager")->AddComponent<EventManager>();
    scene.CreateObject("GameResources")->AddComponent<GameResources>();
    scene.CreateObject("FXManager")->AddComponent<FXManager>();
    scene.CreateObject("PointManager")->AddComponent<PointManager>();
    scene.CreateObject("Player")->AddComponent<Player>();
    Enemy::Instance = scene.CreateObject("Enemy")->AddComponent<Enemy>();
    scene.CreateObject("Game")->AddComponent<Game>();
    GameObject* board = Templates::Instantiate("Prefabs/GameBoard");
    // A board template that can't be made, or that has no GameBoard, leaves the scene without an
    // active board instead of stopping the build.
    if (GameBoard* b = board ? board->GetComponent<GameBoard>() : nullptr) b->Activate();
    scene.CreateObject("Demo Driver")->AddComponent<BoardDemoDriver>();
}
