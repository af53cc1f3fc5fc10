/*
 * Builds a physics scene for piece tests and hands out pieces that are ready to use. SetUp creates
 * the services first, then the board from its template, and runs one frame before the test body
 * starts. MakePiece can then be called at any point in a test: it instantiates a template, gives
 * the piece its rule data and places its body.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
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
#include "game/presentation/FXManager.h"
#include "tests/engine/core/CoreFixture.h"

// The match board from its template on real Bullet bodies, with the services a piece talks to, one physics step a
// frame and no turn loop: tests set Game::TurnActive themselves.
class PieceFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Log::SetEcho(false);
        engine::Physics::ResetLayerCollisions();
        engine::Random::SetSeed(2024);
        // Has to come before the board is instantiated below, and before MakePiece, as both look
        // templates up by name.
        BoardContent::RegisterTemplates();
        auto& s = scene();
        s.CreateObject("EventManager")->AddComponent<EventManager>();
        resources = s.CreateObject("GameResources")->AddComponent<GameResources>();
        s.CreateObject("FX")->AddComponent<FXManager>();
        points = s.CreateObject("Points")->AddComponent<PointManager>();
        player = s.CreateObject("Player")->AddComponent<Player>();
        enemy = s.CreateObject("Enemy")->AddComponent<Enemy>();
        // Set by hand, so that code reaching the enemy through the singleton finds this object.
        Enemy::Instance = enemy;
        game = s.CreateObject("Game")->AddComponent<Game>();
        board = engine::Templates::Instantiate("Prefabs/GameBoard")->GetComponent<GameBoard>();
        driver_->RunFrames(1);
    }
    void TearDown() override {
        CoreFixture::TearDown();
        // Reset here as well as in SetUp, so that a layer rule changed by one test does not carry
        // over into the next.
        engine::Physics::ResetLayerCollisions();
        engine::Log::SetEcho(true);
    }

    // A piece of that owner at (x, z) on the board with that velocity.
    Piece* MakePiece(Owner* owner, glm::vec2 at, glm::vec3 velocity = glm::vec3(0.0f), bool diesOffBoard = true,
                     bool opus = false) {
        engine::GameObject* go = engine::Templates::Instantiate(opus ? "Prefabs/Opus" : "Prefabs/Piece");
        Piece* piece = go->GetComponent<Piece>();
        auto parameters = std::make_unique<PieceParameters>(piece);
        parameters->Owner = owner;
        parameters->DiesOffBoard = diesOffBoard;
        parameters->Opus = opus;
        // Init takes ownership, and `parameters` is null after the move, so the fields are filled
        // in before this line.
        piece->Init(std::move(parameters));
        // The second coordinate of `at` is the board's z: (0.2, 0) becomes (0.2, 0.05, 0).
        piece->RB->SetPosition(glm::vec3(at.x, Height(), at.y));
        piece->RB->SetVelocity(velocity);
        return piece;
    }
    float Height() const { return 0.05f; }  // a piece's centre above the board's plane
    float Speed(Piece* p) const { return glm::length(p->RB->Velocity()); }

    GameResources* resources = nullptr;
    PointManager* points = nullptr;
    Player* player = nullptr;
    Enemy* enemy = nullptr;
    Game* game = nullptr;
    GameBoard* board = nullptr;
};
