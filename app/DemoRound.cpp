/*
 * Sets up a small match and lets it run by itself. BuildDemoRound creates the board, the player,
 * the enemy and the game, then adds a component that starts the game's turn loop as a routine. The
 * turn events drive that component: a player turn arms a countdown, Update counts it down and
 * frees the player, and each start and end of a turn is logged. When the routine stops running,
 * the end is logged once.
 */
#include "app/DemoRound.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameBoard.h"
#include "game/core/GameBoardGenerator.h"
#include "game/core/Player.h"
#include "game/enemies/BaseEnemy.h"

namespace {

// Plays the round: starts it, releases each player shot a moment after the turn starts, and logs every turn.
class DemoRound : public engine::Component {
public:
    static constexpr int ReleaseDelayFrames = 30;  // frames from a player turn's start to its shot

    void Start() override {
        // The subscriptions come before the turn loop is started, so the first turn's event can't
        // be missed.
        EventManager::TurnStarted.Subscribe(this, &DemoRound::OnTurnStarted);
        EventManager::TurnEnded.Subscribe(this, &DemoRound::OnTurnEnded);
        // Without a game the handle stays empty, and Update then never reports an end.
        if (auto* game = Game::Instance.Get()) round = game->StartRoutine(game->TurnLoop());
    }
    void OnDestroy() override {
        // Has to mirror Start: the events are static and outlast this component, so a subscription
        // left behind would call into a destroyed object.
        EventManager::TurnStarted.Unsubscribe(this, &DemoRound::OnTurnStarted);
        EventManager::TurnEnded.Unsubscribe(this, &DemoRound::OnTurnEnded);
    }
    void Update() override {
        auto* player = Player::Instance.Get();
        // The count goes up last in the chain, so only frames in which the player is placing
        // during an armed turn are counted. The shot goes on the 30th such frame.
        if (armed && player && player->CurrentState == PlayerState::PLACING && ++waited >= ReleaseDelayFrames) {
            // Leaving PLACING for FREE is what releases the shot. Clearing the flag keeps it to
            // one release a turn.
            player->CurrentState = PlayerState::FREE;
            armed = false;
            engine::Log::Info("The shot is released.");
        }
        if (!announcedEnd && round && !round.IsRunning()) {
            announcedEnd = true;
            engine::Log::Info("The round is over.");
        }
    }

private:
    void OnTurnStarted(TurnArgs& args) {
        // Any owner other than the player is logged as the enemy.
        const bool mine = args.TurnOwner == Player::Instance;
        engine::Log::Info("Turn " + std::to_string(args.TurnCount) + ": " + (mine ? "player" : "enemy") +
                          " turn started" + (args.LastTurn ? " (last shot)" : ""));
        if (mine) {
            armed = true;
            // Each player turn counts from zero, whatever the turn before it left.
            waited = 0;
        }
    }
    void OnTurnEnded(TurnArgs& args) {
        const bool mine = args.TurnOwner == Player::Instance;
        auto* game = Game::Instance.Get();
        engine::Log::Info("Turn " + std::to_string(args.TurnCount) + ": " + (mine ? "player" : "enemy") +
                          " turn ended; shots left " + std::to_string(game ? game->PlayerPiecesLeft : 0) +
                          ", enemy pieces left " + std::to_string(game ? game->EnemyPiecesLeft : 0));
    }

    engine::RoutineHandle round;
    // True from the start of a player turn until its shot is released.
    bool armed = false;
    bool announcedEnd = false;
    int waited = 0;
};

}  // namespace

void BuildDemoRound(engine::Scene& scene) {
    scene.CreateObject("EventManager")->AddComponent<EventManager>();
    auto* board = scene.CreateObject("GameBoard");
    board->AddComponent<GameBoardGenerator>();
    board->AddComponent<GameBoard>();
    auto* player = scene.CreateObject("Player")->AddComponent<Player>();
    player->CurrentState = PlayerState::FREE;
    scene.CreateObject("Enemy")->AddComponent<BaseEnemy>()->Init();
    auto* content = scene.CreateObject("GameContent");
    auto* game = scene.CreateObject("Game")->AddComponent<Game>();
    // The game gets its player, content and piece counts before the component that runs the turn
    // loop is added.
    game->Player = player;
    game->gameContent = content;
    game->PlayerPiecesPerRound = 3;
    game->EnemyPiecesPerRound = 2;
    scene.CreateObject("DemoRound")->AddComponent<DemoRound>();
}
