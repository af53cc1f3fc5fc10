#pragma once
// The pact bench with the board's rim set and spies on what the bolt and burst pacts make: the bolts the generator
// holds (as made, before they fly), every burst as it goes off, with the pieces it pushed, and the free-spot
// searches that board events could steer.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/board/Bolt.h"
#include "game/core/PieceParameters.h"
#include "game/core/PieceTurnData.h"
#include "tests/game/pacts/PactBench.h"

class BoltBench : public PactBench {
protected:
    static constexpr float RimInset = 0.06f;  // units, the enemy pieces' ring spacing

    struct BoltSeen {
        glm::vec3 position;
        glm::vec3 velocity;
        float strength;
        std::vector<BoltSource> sources;
    };
    struct BurstSeen {
        glm::vec3 position;
        bool players;
        double at;  // seconds since the bench started
        std::vector<Piece*> pushed;
    };

    void SetUp() override {
        PactBench::SetUp();
        board->EnemyPieceRadius = RimInset;
        EventManager::Burst.Subscribe(engine::ListenerKey(&bursts, 1), [this](BurstArgs& a) {
            bursts.push_back({a.Position, a.Owner.Get() == static_cast<Owner*>(player), engine::Time::TimeSinceStart(), {}});
        });
        EventManager::PostBurst.Subscribe(engine::ListenerKey(&bursts, 2), [this](PostBurstArgs& a) {
            if (bursts.empty()) return;  // a record raised by hand
            for (const PieceRef& p : a.Pieces) bursts.back().pushed.push_back(p.Get());
        });
        EventManager::PreRandomPositionGenerated.Subscribe(engine::ListenerKey(&steerableSearches),
                                                           [this](PreRandomPositionGeneratedArgs&) { ++steerableSearches; });
    }

    // The live bolts, in the order they were made.
    std::vector<BoltSeen> Bolts() const {
        std::vector<BoltSeen> out;
        for (const auto& handle : generator->BoardBolts)
            if (const Bolt* bolt = handle.Get())
                out.push_back({bolt->transform().Position(), bolt->RB->Velocity(), bolt->strength, *bolt->Sources});
        return out;
    }
    void ClearBolts() {
        generator->Clear();
        driver_->RunFrames(1);
    }

    // A bolt that stays where it is made, for records raised by hand.
    Bolt* StillBolt(const glm::vec3& at, std::vector<BoltSource> sources = {BoltSource::PLAYER}) {
        auto made = generator->CreateBolt(1, {at}, {glm::vec3(0.0f)}, sources, 0.0f, 7.5f, nullptr);
        return made.at(0).Get();
    }

    Piece* PlayerPiece(const glm::vec3& at, bool opus = true) {
        Piece* piece = MakePiece(at, opus);
        piece->Parameters->Owner = player;
        piece->Parameters->DiesOffBoard = !opus;
        return piece;
    }

    // A wall of the board's kind, standing across the x axis at that x.
    engine::GameObject* Wall(float x) {
        auto* wall = scene().CreateObject("Wall");
        wall->tag = "Wall";
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->SetSize({0.05f, 0.5f, 2.0f});
        box->SetBounciness(0.9f);
        wall->transform().SetPosition({x, 0.0f, 0.0f});
        engine::Physics::SyncTransforms();
        return wall;
    }

    void Fired(Piece* piece) {
        PieceFiredArgs args;
        args.Piece = piece;
        EventManager::PieceFired.Raise(args);
    }
    static void BoardRests() {
        BoardStateArgs args;
        args.State = BoardState::PIECES_STATIONARY;
        EventManager::BoardStateChanged.Raise(args);
    }
    static BoltHitArgs Hit(Bolt* bolt, Piece* piece) {
        BoltHitArgs args;
        args.Bolt = bolt;
        args.HitPiece = piece;
        args.HitWall = piece == nullptr;
        EventManager::BoltHit.Raise(args);
        return args;
    }
    static float Length(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
    // Degrees between two horizontal directions.
    static float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
        const float c = (a.x * b.x + a.z * b.z) / (Length(a) * Length(b));
        return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
    }

    std::vector<BurstSeen> bursts;
    int steerableSearches = 0;  // random-spot searches that raised PreRandomPositionGenerated
};
