#pragma once
// The match board on real bodies (PieceFixture) with the challenge behaviours' pool, for the enemies and their
// behaviours: helpers to count the bus's listeners, to run a routine to its end and to place a player's turn.
#include <cstddef>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/services/Settings.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"
#include "tests/game/core/PieceFixture.h"

// Runs routines for a test.
class RoutineHost : public engine::Component {};

class EnemyFixture : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        // The fixture's own owner of pieces is not an enemy of any class: the enemies under test publish themselves.
        scene().Destroy(enemy->gameObject());
        enemy = nullptr;
        host = scene().CreateObject("Host")->AddComponent<RoutineHost>();
        for (const char* key : {"GameTutorialComplete-1", "GameTutorialComplete-2"}) engine::Settings::DeleteKey(key);
        driver_->RunFrames(1);
    }

    static std::size_t BusListeners() {
        std::size_t n = 0;
        EventManager::ForEachEvent([&n](std::string_view, auto& event) { n += event.ListenerCount(); });
        return n;
    }

    // Starts the routine and runs frames until it ends; false when it is still running after maxFrames.
    bool RunToEnd(engine::Routine routine, int maxFrames = 2000) {
        engine::RoutineHandle handle = host->StartRoutine(std::move(routine));
        return driver_->RunUntil([&handle] { return !handle.IsRunning(); }, maxFrames);
    }

    template <class T>
    T* MakeEnemy() {
        return scene().CreateObject("Enemy")->AddComponent<T>();
    }

    // An enemy made from its content template under "Prefabs/Enemies/", initialised; none (a failure) without one.
    template <class T>
    T* FromTemplate(const std::string& name) {
        engine::GameObject* object = engine::Templates::Instantiate("Prefabs/Enemies/" + name);
        T* made = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(made, nullptr) << name;
        if (made) made->Init();
        return made;
    }

    static TurnArgs PlayerTurn(int count) {
        TurnArgs args;
        args.TurnOwner = Player::Instance.Get();
        args.TurnCount = count;
        return args;
    }

    RoutineHost* host = nullptr;
};
