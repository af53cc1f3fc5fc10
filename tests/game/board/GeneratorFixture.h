#pragma once
// A match board on real Bullet bodies for the generator and its auras: bus, board with generator, tuning values,
// a plain enemy, the generator's templates and a small test piece (a solid sphere with a trigger child).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Random.h"
#include "game/board/Aura.h"
#include "game/core/EventManager.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/GameResources.h"
#include "game/content/GeneratorTemplates.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/enemies/Enemy.h"

class GeneratorFixture : public CoreFixture {
protected:
    static constexpr const char* TestPiece = "Prefabs/Test/GeneratorPiece";
    static constexpr float PieceRadius = 0.05f;  // units
    static constexpr float BoardRadius = 1.4f;   // units

    void SetUp() override {
        CoreFixture::SetUp();
        engine::Log::SetEcho(false);
        engine::Random::SetSeed(7);
        GeneratorTemplates::Register();
        engine::Templates::Register(TestPiece, [](engine::Transform* parent) { return BuildPiece(parent); });
        auto& s = scene();
        s.CreateObject("EventManager")->AddComponent<EventManager>();
        resources = s.CreateObject("GameResources")->AddComponent<GameResources>();
        resources->SpawnCheckLayerMask = engine::Physics::kAllLayers;
        auto* boardObject = s.CreateObject("Board");
        generator = AddGenerator(*boardObject);
        generator->pieceTemplate = TestPiece;
        board = AddBoard(*boardObject);
        board->ThirdCircleRadius = BoardRadius;
        board->PieceRadius = PieceRadius;
        enemy = s.CreateObject("Enemy")->AddComponent<Enemy>();
        Enemy::Instance = enemy;
        AddServices(s);
        driver_->RunFrames(1);
    }

    // A fixture that needs a generator or a board of its own kind, or more of the scene, says so here.
    virtual GameBoardGenerator* AddGenerator(engine::GameObject& boardObject) {
        return boardObject.AddComponent<GameBoardGenerator>();
    }
    virtual GameBoard* AddBoard(engine::GameObject& boardObject) { return boardObject.AddComponent<GameBoard>(); }
    // Called once the board and the enemy stand, before everything wakes and starts.
    virtual void AddServices(engine::Scene& s) {}
    void TearDown() override {
        CoreFixture::TearDown();
        engine::Templates::Unregister(TestPiece);
        Aura::Ritual = nullptr;
        engine::Log::SetEcho(true);
    }

    static engine::GameObject* BuildPiece(engine::Transform* parent) {
        auto* scene = engine::Scene::Current();
        auto* root = scene->CreateObject("Piece", parent);
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetConstraints(engine::RigidbodyConstraints::FREEZE_POSITION_Y |
                             engine::RigidbodyConstraints::FREEZE_ROTATION);
        root->AddComponent<engine::SphereCollider>()->SetRadius(PieceRadius);
        auto* trigger = scene->CreateObject("Trigger", &root->transform())->AddComponent<engine::SphereCollider>();
        trigger->SetRadius(PieceRadius);
        trigger->SetIsTrigger(true);
        root->AddComponent<Piece>();
        return root;
    }

    // A piece of the enemy (or the Opus) on the board at pos, at rest.
    Piece* MakePiece(const glm::vec3& pos, bool opus = false) {
        auto* go = engine::Templates::Instantiate(TestPiece);
        auto* piece = go->GetComponent<Piece>();
        auto parameters = std::make_unique<PieceParameters>(piece);
        parameters->Owner = enemy;
        parameters->Opus = opus;
        parameters->DiesOffBoard = true;
        piece->Init(std::move(parameters));
        Place(piece, pos);
        return piece;
    }
    static void Place(Piece* piece, const glm::vec3& pos) {
        piece->transform().SetPosition(pos);
        piece->RB->SetPosition(pos);
        piece->RB->MovePosition(pos);
        engine::Physics::SyncTransforms();
    }

    int LivePieces() const {
        int n = 0;
        for (auto& p : board->PiecesOnBoard) n += p ? 1 : 0;
        return n;
    }

    GameResources* resources = nullptr;
    GameBoardGenerator* generator = nullptr;
    GameBoard* board = nullptr;
    Enemy* enemy = nullptr;
};
