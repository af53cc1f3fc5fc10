#include "app/MiniBoards.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/services/Settings.h"
#include "game/board/BoardManager.h"
#include "game/board/GameBoard.h"
#include "game/content/MiniBoardContent.h"
#include "game/core/GameManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/PactInteractable.h"
#include "game/progression/Map.h"
#include "game/progression/MapBoard.h"
#include "game/progression/MapInteractable.h"
#include "game/progression/MapPlayer.h"
#include "game/progression/MiniPiece.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopBoard.h"
#include "game/progression/ShopPlayer.h"

namespace {

// Past the target's face, so a shot that grazes it still reaches it (units).
constexpr float kOvershoot = 0.4f;

template <class P>
P* BuildShooter(engine::Scene& scene, const char* name, const char* piecePrefab) {
    auto* shooter = scene.CreateObject(name)->AddComponent<P>();
    MiniBoardContent::SetUpShooter(*shooter, piecePrefab);
    return shooter;
}

engine::GameObject* Scenery(engine::GameObject* board) {
    engine::GameObject* found = nullptr;
    if (board)
        for (engine::Transform* t : board->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject().name == "Scenery") found = &t->gameObject();
    return found;
}

MapInteractable* FirstTargetUnder(engine::Component* board) {
    if (!board) return nullptr;
    std::vector<MapInteractable*> targets = board->gameObject()->GetComponentsInChildren<MapInteractable>(false);
    return targets.empty() ? nullptr : targets.front();
}

MapInteractable* MapChoice() {
    Map* map = Map::Instance.Get();
    if (!map || !map->EnemyTarget() || !map->ShopTarget()) return FirstTargetUnder(GameBoard::Instance.Get());
    const bool sentBack = map->RefusedEnemyVisits() > 0 && !engine::Settings::HasKey(Map::ShopTutorialKey);
    // The shop, while this round's pact is still to be bought and the gold pays for it.
    const Shop* shop = Shop::Instance.Get();
    const PointManager* points = PointManager::Instance.Get();
    const bool canBuy = shop && points && (!shop->enteredShopThisRound || shop->canPurchasePact) &&
                        points->CoinCount >= points->GetPactCost();
    return sentBack || canBuy ? map->ShopTarget() : map->EnemyTarget();
}

// The built-in player buys at the Pact Crystal once a round when its gold allows, and otherwise leaves.
MapInteractable* ShopChoice() {
    Shop* shop = Shop::Instance.Get();
    if (!shop || !shop->LeaveTarget()) return FirstTargetUnder(ShopBoard::Instance.Get());
    const PointManager* points = PointManager::Instance.Get();
    const bool affordable = points && points->CoinCount >= points->GetPactCost();
    if (shop->PactCrystal() && shop->canPurchasePact && affordable) return shop->PactCrystal();
    return shop->LeaveTarget();
}

}  // namespace

void BuildMiniBoards(engine::Scene& scene, BoardManager& boards, GameManager& manager) {
    MiniBoardContent::RegisterTemplates();
    engine::GameObject* mapBoard = engine::Templates::Instantiate(MiniBoardContent::MapBoardPath);
    engine::GameObject* shopBoard = engine::Templates::Instantiate(MiniBoardContent::ShopBoardPath);
    boards.mapBoard = mapBoard ? mapBoard->GetComponent<MapBoard>() : nullptr;
    boards.shopBoard = shopBoard ? shopBoard->GetComponent<ShopBoard>() : nullptr;

    auto* mapPlayer = BuildShooter<MapPlayer>(scene, "MapPlayer", MiniBoardContent::MapPiecePath);
    auto* shopPlayer = BuildShooter<ShopPlayer>(scene, "ShopPlayer", MiniBoardContent::ShopPiecePath);
    if (Map* map = Map::Instance.Get()) {
        map->mapPlayer = mapPlayer;
        map->mapContent = Scenery(mapBoard);
        map->enemyInteractable = MiniBoardContent::EnemyTargetPath;
        map->shopInteractable = MiniBoardContent::ShopTargetPath;
    }
    if (Shop* shop = Shop::Instance.Get()) {
        shop->shopPlayer = shopPlayer;
        shop->shopContent = Scenery(shopBoard);
        shop->leaveInteractable = MiniBoardContent::LeaveTargetPath;
        shop->pactInteractable = MiniBoardContent::PactCrystalPath;
        shop->shopBackgroundInteractable = MiniBoardContent::ShopBackgroundPath;
    }
    manager.leaveInteractablePrefab = MiniBoardContent::HallwayExitPath;
}

std::optional<MiniShot> ChooseMiniShot() {
    MiniPlayer* shooter = nullptr;
    MapInteractable* target = nullptr;
    for (MiniPlayer* p : {static_cast<MiniPlayer*>(MapPlayer::Instance.Get()),
                          static_cast<MiniPlayer*>(ShopPlayer::Instance.Get())}) {
        if (p && p->CurrentState == PlayerState::FIRING && p->currentPiece) shooter = p;
    }
    if (!shooter) return std::nullopt;
    target = shooter == ShopPlayer::Instance.Get() ? ShopChoice() : MapChoice();
    if (!target) return std::nullopt;
    glm::vec3 d = target->transform().Position() - shooter->currentPiece->transform().Position();
    d.y = 0.0f;
    const float distance = glm::length(d);
    if (distance < 1e-4f) return std::nullopt;
    MiniShot shot;
    shot.shooter = shooter;
    shot.target = target;
    shot.direction = d / distance;
    // The piece slows by its resistance of 1 unit/s²: v² = 2 × resistance × distance.
    const float speed = std::sqrt(2.0f * (distance + kOvershoot));
    shot.strength = std::min(speed / std::max(shooter->firingMultiplier, 0.001f), shooter->maxFiringStrength);
    return shot;
}
