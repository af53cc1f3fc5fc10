/*
 * Gives tests a playable board scene and the helpers to shoot in it. SetUp builds from the bottom
 * up: settings and templates first, then boards, shooters, map and shop, each later object being
 * handed the earlier ones it needs. Flick and FlickAt drive a shooter through its PlayerState,
 * waiting for FIRING and then scripting a shot. StartMapLoop runs the map's coroutine through
 * Track, which raises mapDone once the loop has ended.
 */
#pragma once
// The map and shop boards as the run scene has them, with real physics: both boards, their shooters, the map and
// the shop, and the table's board manager. Each test's settings are its own.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/services/Settings.h"
#include "game/board/BoardManager.h"
#include "game/content/MiniBoardContent.h"
#include "game/progression/Map.h"
#include "game/progression/MapBoard.h"
#include "game/progression/MapPlayer.h"
#include "game/progression/MiniPiece.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopBoard.h"
#include "game/progression/ShopPlayer.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/engine/services/TempFolder.h"

class MiniBoardFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Log echo and the open settings are static state that outlives one test, so TearDown
        // undoes both.
        engine::Log::SetEcho(false);
        engine::Settings::Open(settingsFolder.Path());
        // Has to come before the Instantiate calls below, which look the boards up by template
        // path.
        MiniBoardContent::RegisterTemplates();
        auto& s = scene();
        boards = s.CreateObject("BoardManager")->AddComponent<BoardManager>();
        mapBoard = engine::Templates::Instantiate(MiniBoardContent::MapBoardPath)->GetComponent<MapBoard>();
        shopBoard = engine::Templates::Instantiate(MiniBoardContent::ShopBoardPath)->GetComponent<ShopBoard>();
        boards->mapBoard = mapBoard;
        boards->shopBoard = shopBoard;
        mapPlayer = Shooter<MapPlayer>(MiniBoardContent::MapPiecePath);
        shopPlayer = Shooter<ShopPlayer>(MiniBoardContent::ShopPiecePath);
        map = s.CreateObject("Map")->AddComponent<Map>();
        map->mapPlayer = mapPlayer;
        map->enemyInteractable = MiniBoardContent::EnemyTargetPath;
        map->shopInteractable = MiniBoardContent::ShopTargetPath;
        shop = s.CreateObject("Shop")->AddComponent<Shop>();
        shop->shopPlayer = shopPlayer;
        shop->leaveInteractable = MiniBoardContent::LeaveTargetPath;
        driver_->RunFrames(2);
    }
    void TearDown() override {
        // Closed here because settingsFolder is a member and is destroyed only after TearDown.
        engine::Settings::Close();
        engine::Log::SetEcho(true);
        CoreFixture::TearDown();
    }

    template <class P>
    P* Shooter(const char* piece) {
        auto* p = scene().CreateObject("Shooter")->AddComponent<P>();
        MiniBoardContent::SetUpShooter(*p, piece);
        return p;
    }

    // Waits for the shooter to aim, then fires along `direction` (made horizontal) with `strength`.
    bool Flick(MiniPlayer& shooter, glm::vec3 direction, float strength) {
        // Gives up after 500 frames, so a shooter that is stuck fails the test instead of hanging
        // it.
        if (!driver_->RunUntil([&] { return shooter.CurrentState == PlayerState::FIRING; }, 500)) return false;
        // Flattened before normalizing; a purely vertical direction would become a zero vector,
        // which cannot be normalized.
        direction.y = 0.0f;
        shooter.ScriptShot(glm::normalize(direction), strength);
        // One frame lets the shooter's turn take up the scripted shot. The result is true only if
        // the piece was released in that frame.
        driver_->RunFrames(1);
        return shooter.CurrentState == PlayerState::FREE;
    }
    // Fires straight at the target, hard enough to reach it.
    bool FlickAt(MiniPlayer& shooter, MapInteractable* target) {
        // The wait comes before Flick's own because the direction below is measured from
        // currentPiece, which must already stand at its firing spot.
        if (!target || !driver_->RunUntil([&] { return shooter.CurrentState == PlayerState::FIRING; }, 500))
            return false;
        return Flick(shooter, target->transform().Position() - shooter.currentPiece->transform().Position(), 1.2f);
    }

    // Static with plain pointers, so the coroutine holds no fixture pointer; the flag behind
    // `done` must outlive it.
    static engine::Routine Track(Map* m, bool* done) {
        co_await m->MapLoop();
        *done = true;
    }
    void StartMapLoop() { map->StartRoutine(Track(map, &mapDone)); }

    TempFolder settingsFolder;
    // Borrowed pointers: the scene owns these objects, and the fixture deletes none of them.
    BoardManager* boards = nullptr;
    MapBoard* mapBoard = nullptr;
    ShopBoard* shopBoard = nullptr;
    MapPlayer* mapPlayer = nullptr;
    ShopPlayer* shopPlayer = nullptr;
    Map* map = nullptr;
    Shop* shop = nullptr;
    bool mapDone = false;
};
