#pragma once
// A match scene for the turn loop: bus, board with generator, player, game with its content, and a plain enemy.
// The board's motion is scripted per frame, and the player's shot is released by the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "game/core/Piece.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/Player.h"
#include "game/enemies/BaseEnemy.h"

// A board whose pieces move on the frames the test says.
class ScriptedBoard : public GameBoard {
public:
    std::set<int64_t> movingFrames;
    bool movingAlways = false;

protected:
    bool AnyPieceMoving() const override {
        return movingAlways || movingFrames.count(engine::Time::FrameCount()) > 0;
    }
};

// Records every call of CreateRitualAura.
class RecordingGenerator : public GameBoardGenerator {
public:
    struct Call {
        Piece* piece;
        float radius;
        bool setLocation;
    };
    std::vector<Call> ritualCalls;
    engine::Handle<Aura> CreateRitualAura(Piece* piece, float radius, bool setLocation) override {
        ritualCalls.push_back({piece, radius, setLocation});
        return {};
    }
};

// Releases the player's shot a set number of frames after the player's turn has started.
class AutoShooter : public engine::Component {
public:
    int delayFrames = 1;
    void Start() override {
        EventManager::TurnStarted.Subscribe(this, &AutoShooter::OnTurnStarted);
    }
    void OnDestroy() override { EventManager::TurnStarted.Unsubscribe(this, &AutoShooter::OnTurnStarted); }
    void OnTurnStarted(TurnArgs& a) {
        if (a.TurnOwner == Player::Instance) {
            armed = true;
            waited = 0;
        }
    }
    void Update() override {
        auto* player = Player::Instance.Get();
        if (!armed || !player || player->CurrentState != PlayerState::PLACING) return;
        if (++waited >= delayFrames) {
            player->CurrentState = PlayerState::FREE;
            releaseFrames.push_back(engine::Time::FrameCount());
            armed = false;
        }
    }
    std::vector<int64_t> releaseFrames;

private:
    bool armed = false;
    int waited = 0;
};

struct TurnRecord {
    bool started;
    bool playerTurn;
    int turnCount;
    bool lastTurn;
    bool turnActive;
    int64_t frame;
};

class MatchFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Log::SetEcho(false);
        auto& s = scene();
        s.CreateObject("EventManager")->AddComponent<EventManager>();
        auto* boardObject = s.CreateObject("Board");
        generator = boardObject->AddComponent<RecordingGenerator>();
        board = boardObject->AddComponent<ScriptedBoard>();
        player = s.CreateObject("Player")->AddComponent<Player>();
        // A bare Opus: the turn needs a piece to aim, not a body to move.
        engine::Templates::Register(kOpus, [](engine::Transform* parent) {
            engine::GameObject* go = engine::Scene::Current()->CreateObject("Opus", parent);
            go->AddComponent<Piece>();
            return go;
        });
        player->PiecePrefab = kOpus;
        // As after an earlier shot, so that the shooter sees the turn's own PLACING.
        player->CurrentState = PlayerState::FREE;
        shooter = s.CreateObject("Shooter")->AddComponent<AutoShooter>();
        auto* enemyObject = s.CreateObject("Enemy");
        enemy = enemyObject->AddComponent<BaseEnemy>();
        enemy->Init();
        content = s.CreateObject("Content");
        game = s.CreateObject("Game")->AddComponent<Game>();
        game->Player = player;
        game->gameContent = content;

        EventManager::TurnStarted.Subscribe(engine::ListenerKey(&turns, 1), [this](TurnArgs& a) { Record(true, a); });
        EventManager::TurnEnded.Subscribe(engine::ListenerKey(&turns, 2), [this](TurnArgs& a) { Record(false, a); });
        driver_->RunFrames(1);  // wake and start everything
    }
    void TearDown() override {
        engine::Templates::Unregister(kOpus);
        CoreFixture::TearDown();  // destroys the bus object, which clears the listeners
        engine::Log::SetEcho(true);
    }

    void Record(bool started, const TurnArgs& a) {
        turns.push_back({started, a.TurnOwner == player, a.TurnCount, a.LastTurn, game->TurnActive,
                         engine::Time::FrameCount()});
    }

    // Plays one round to its end; false if it did not end within the frame budget.
    bool PlayRound(int playerPieces, int enemyPieces, int maxFrames = 2000) {
        game->PlayerPiecesPerRound = playerPieces;
        game->EnemyPiecesPerRound = enemyPieces;
        round = game->StartRoutine(game->TurnLoop());
        return driver_->RunUntil([this] { return !round.IsRunning(); }, maxFrames);
    }

    // "P1" / "E1": whose turn and its number, "+" on a started record, "-" on an ended one, "!" for a last turn.
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const auto& t : turns)
            out.push_back(std::string(t.started ? "+" : "-") + (t.playerTurn ? "P" : "E") +
                          std::to_string(t.turnCount) + (t.lastTurn ? "!" : ""));
        return out;
    }

    static constexpr const char* kOpus = "Tests/MatchOpus";
    RecordingGenerator* generator = nullptr;
    ScriptedBoard* board = nullptr;
    Player* player = nullptr;
    AutoShooter* shooter = nullptr;
    BaseEnemy* enemy = nullptr;
    engine::GameObject* content = nullptr;
    Game* game = nullptr;
    engine::RoutineHandle round;
    std::vector<TurnRecord> turns;
};
