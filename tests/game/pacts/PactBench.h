#pragma once
// The pact bench: a match on real Bullet bodies with everything a pact reaches for (bus, tuning values, points,
// board and generator, run and match, the player, a plain enemy, the pact manager), a scripted random source, the
// 0.02 s frame clock, and spies on the counters, the generator's summons and a pact's OnTriggered.
//
// A pact's own test adds scenario tables on top: raise the events its listeners answer, step frames, read the spies.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "tests/game/board/GeneratorFixture.h"

// Draws what the test queued, then carries on as a seeded generator.
class ScriptedRandom : public engine::Random {
public:
    ScriptedRandom() : engine::Random(7) {}

    // The next Value() (and float range) draw: v in 0..1.
    void PushValue(float v) { queue.push_back(std::uint32_t(double(v) * 16777215.0 + 0.5) << 8); }
    // The next Range(lo, lo + span) draw lands on lo + index.
    void PushIndex(int index, int span) {
        // The highest raw draw that still maps onto the index: its low part clears the multiply-and-reject test.
        const std::uint64_t top = (std::uint64_t(index) + 1) << 32;
        queue.push_back(std::uint32_t((top - 1) / std::uint64_t(span)));
    }
    std::size_t Queued() const { return queue.size(); }

    std::uint32_t NextUInt() override {
        if (queue.empty()) return engine::Random::NextUInt();
        const std::uint32_t next = queue.front();
        queue.pop_front();
        return next;
    }

private:
    std::deque<std::uint32_t> queue;
};

// Records every summon asked of it, and makes it as well while `forward` is set.
class SummonSpyGenerator : public GameBoardGenerator {
public:
    struct Call {
        int count;
        std::vector<SummonSource> sources;
        float delay;
        std::optional<glm::vec3> pos;
        int ordainCount;
    };
    std::vector<Call> summons;
    bool forward = false;

    void Summon(int sourceID, int count, engine::SharedList<SummonSource> sources, float delay,
                std::optional<glm::vec3> pos, int ordainCount) override {
        summons.push_back({count, *sources, delay, pos, ordainCount});
        if (forward) GameBoardGenerator::Summon(sourceID, count, std::move(sources), delay, pos, ordainCount);
    }
};

// A board whose motion the test sets.
class MotionBoard : public GameBoard {
public:
    std::optional<bool> moving;  // none: the pieces' own test

protected:
    bool AnyPieceMoving() const override { return moving ? *moving : GameBoard::AnyPieceMoving(); }
};

class PactBench : public GeneratorFixture {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        engine::Random::SetInstance(std::move(scripted));
        GeneratorFixture::SetUp();
    }
    GameBoardGenerator* AddGenerator(engine::GameObject& boardObject) override {
        spy = boardObject.AddComponent<SummonSpyGenerator>();
        return spy;
    }
    GameBoard* AddBoard(engine::GameObject& boardObject) override {
        motionBoard = boardObject.AddComponent<MotionBoard>();
        return motionBoard;
    }
    void AddServices(engine::Scene& s) override {
        points = s.CreateObject("PointManager")->AddComponent<PointManager>();
        player = s.CreateObject("Player")->AddComponent<Player>();
        game = s.CreateObject("Game")->AddComponent<Game>();
        game->Player = player;
        run = s.CreateObject("GameManager")->AddComponent<GameManager>();
        manager = s.CreateObject("PactManager")->AddComponent<PactManager>();

        EventManager::SoulsChanged.Subscribe(engine::ListenerKey(this, 1), [this](PointArgs& a) { souls += a.AmountDelta; });
        EventManager::AlbedoChanged.Subscribe(engine::ListenerKey(this, 2),
                                              [this](PointArgs& a) { albedo += a.AmountDelta; });
        EventManager::RubedoChanged.Subscribe(engine::ListenerKey(this, 3),
                                              [this](PointArgs& a) { rubedo += a.AmountDelta; });
        EventManager::GoldChanged.Subscribe(engine::ListenerKey(this, 4), [this](PointArgs& a) { gold += a.AmountDelta; });
        logId = engine::Log::AddCallback([this](engine::LogLevel level, const std::string& line, const std::string&) {
            if (level == engine::LogLevel::Warning) warnings.push_back(line);
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        engine::Log::RemoveCallback(logId);
        GeneratorFixture::TearDown();
        engine::Random::SetInstance(nullptr);
        PactManager::ChallengeCompleteTest = nullptr;
    }

    // The content's asset of that identifier, or none.
    static const PactAsset* ContentAsset(const std::string& identifier) {
        for (const PactAsset& asset : PactAsset::LoadAll())
            if (asset.PactIdentifier == identifier) return &asset;
        return nullptr;
    }

    // The pact of the content's asset, added through the manager and raised to that level; its OnTriggered counted
    // into `triggers`.
    Pact* Add(const std::string& identifier, int level = 1) {
        const PactAsset* asset = ContentAsset(identifier);
        EXPECT_NE(asset, nullptr) << identifier << " has no asset";
        if (!asset) return nullptr;
        Pact* pact = manager->AddPact(*asset);
        EXPECT_NE(pact, nullptr) << identifier;
        if (!pact) return nullptr;
        for (int i = 1; i < level; ++i) pact->Upgrade();
        pact->OnTriggered.Subscribe(engine::ListenerKey(&triggers, reinterpret_cast<std::uintptr_t>(pact)),
                                    [this] { ++triggers; });
        return pact;
    }

    // A record of the player's turn, or the enemy's.
    TurnArgs Turn(bool playerTurn) const {
        TurnArgs args;
        args.TurnOwner = playerTurn ? static_cast<Owner*>(player) : static_cast<Owner*>(enemy);
        return args;
    }

    void RaiseRoundStarted() {
        RoundStartedArgs args;
        args.CurrentPhase = 1;
        EventManager::RoundStarted.Raise(args);
    }

    ScriptedRandom* random = nullptr;
    PointManager* points = nullptr;
    SummonSpyGenerator* spy = nullptr;
    MotionBoard* motionBoard = nullptr;
    Player* player = nullptr;
    Game* game = nullptr;
    GameManager* run = nullptr;
    PactManager* manager = nullptr;

    float souls = 0.0f, albedo = 0.0f, rubedo = 0.0f, gold = 0.0f;  // the counters' changes, as announced
    int triggers = 0;                                                // OnTriggered of the pacts made by Add
    std::vector<std::string> warnings, errors;
    int logId = 0;
};
