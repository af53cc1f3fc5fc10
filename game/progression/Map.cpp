/*
 * Runs one stay on the between-round board as a coroutine: the scenery is shown, two targets are
 * built from templates, and the shooter takes turns until one target is marked hit. A piece sets
 * that mark on contact, and the loop polls it between turns. A shop hit leads into the shop's own
 * loop and then back to a new pair of targets. An enemy hit ends the stay once the tutorial key
 * exists.
 */
#include "game/progression/Map.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/services/Settings.h"
#include "game/progression/MapBoard.h"
#include "game/progression/MapPlayer.h"
#include "game/progression/Shop.h"

namespace {

// Where the targets stand on the map board, in its own space: units and degrees about its vertical.
constexpr glm::vec3 kEnemyTargetAt{-0.875f, 0.0f, 0.434f};
constexpr float kEnemyTargetTurn = -22.25f;
constexpr glm::vec3 kShopTargetAt{0.852f, 0.0f, 0.445f};
constexpr float kShopTargetTurn = 22.25f;

// The object is made as a child of the board, so the position and turn set below are relative to
// it. A template without a target component gives null, and its object is destroyed again.
MapInteractable* PlaceTarget(const std::string& path, engine::Transform& board, const glm::vec3& at, float turn) {
    engine::GameObject* go = engine::Templates::Instantiate(path, &board);
    if (!go) return nullptr;
    MapInteractable* target = go->GetComponent<MapInteractable>();
    if (!target) {
        engine::Log::Error("The map target template \"" + path + "\" has no target.");
        go->GetScene()->Destroy(go);
        return nullptr;
    }
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f)));
    return target;
}

// A target that has been destroyed reads as not hit.
bool Hit(const engine::Handle<MapInteractable>& target) { return target && target->WasInteracted; }

}  // namespace

void Map::Awake() { Instance = this; }

void Map::OnDestroy() {
    // Clears only its own registration, so a map that woke later stays registered when an older
    // one goes.
    if (Instance == this) Instance = nullptr;
}

void Map::ShowContent(bool show) {
    if (mapContent) mapContent->SetActive(show);
}

bool Map::BuildTargets() {
    MapBoard* board = MapBoard::Instance.Get();
    if (!board) return false;
    enemyTarget = PlaceTarget(enemyInteractable, board->transform(), kEnemyTargetAt, kEnemyTargetTurn);
    shopTarget = PlaceTarget(shopInteractable, board->transform(), kShopTargetAt, kShopTargetTurn);
    // One target may exist even when this is false, so the caller still has to run DestroyTargets.
    return enemyTarget && shopTarget;
}

void Map::DestroyTargets() {
    for (engine::Handle<MapInteractable>* target : {&enemyTarget, &shopTarget}) {
        if (MapInteractable* t = target->Get()) GetScene()->Destroy(t->gameObject());
        *target = nullptr;
    }
}

engine::Routine Map::MapLoop() {
    refusedEnemyVisits = 0;
    for (;;) {
        ShowContent(true);
        co_await engine::WaitForSeconds(ShowSeconds);
        bool shopHit = false;
        while (!shopHit) {
            if (!BuildTargets() || !mapPlayer) {
                // With nothing to flick at, the stay could never end.
                engine::Log::Error("The map has no board, shooter or targets; the run goes on to the next enemy.");
                DestroyTargets();
                co_return;
            }
            while (!Hit(enemyTarget) && !Hit(shopTarget)) {
                MapPlayer* player = mapPlayer.Get();
                // A shooter or target lost during the stay leaves the polling loop, which could
                // otherwise wait for a hit that can't come.
                if (!player || !enemyTarget || !shopTarget) break;
                co_await player->PlayerTurn();
            }
            // The shop wins a shot that hit both.
            shopHit = Hit(shopTarget);
            // Both results are read before DestroyTargets, because a cleared handle reads as not
            // hit.
            const bool enemyHit = Hit(enemyTarget);
            DestroyTargets();
            if (shopHit) break;
            if (!enemyHit) {
                engine::Log::Error("A map target went missing during the stay; the run goes on to the next enemy.");
                co_return;
            }
            if (engine::Settings::HasKey(ShopTutorialKey)) co_return;
            // A new profile sees the shop before its second enemy.
            ++refusedEnemyVisits;
            ShowContent(true);
            co_await engine::WaitForSeconds(ShowSeconds);
        }
        ShowContent(false);
        // The shop's own music belongs to the music manager, which has no tracks yet.
        if (Shop* shop = Shop::Instance.Get()) co_await shop->ShopLoop();
    }
}
