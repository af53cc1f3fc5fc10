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
#include "game/content/SecondFloorContent.h"
#include "game/core/GameManager.h"
#include "game/core/PointManager.h"
#include "game/modifiers/UpgradeInteractable.h"
#include "game/modifiers/UpgradeManager.h"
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

// Whether the built-in player takes the upgrade: not one that has the player pick a pact in the urn menu, which it
// does not play.
bool TakesUpgrade(const UpgradeAsset& asset) {
    for (const char* picking : {"ChannelingCrystalTier1Upgrade", "ChannelingCrystalTier2Upgrade", "SacrificialRitesUpgrade"})
        if (asset.UpgradeIdentifier == picking) return false;
    return true;
}

// The second floor's first stand whose upgrade the built-in player can pay for and still afford a pact after, or
// none.
UpgradeInteractable* SpareGoldStand(const Shop& shop) {
    const PointManager* points = PointManager::Instance.Get();
    if (!points) return nullptr;
    const int spare = points->CoinCount - points->GetPactCost();
    const std::vector<UpgradeInteractable*> stands = shop.UpgradeStands();
    for (std::size_t i = 0; i < stands.size(); ++i)
        if (stands[i] && stands[i]->gameObject()->ActiveInHierarchy() && shop.canPurchaseUpgrade[i] &&
            stands[i]->AssetReference() && TakesUpgrade(*stands[i]->AssetReference()) &&
            (shop.ShopFree || stands[i]->Cost() <= spare))
            return stands[i];
    return nullptr;
}

// Whether the round's row holds an upgrade that the built-in player could buy with gold to spare.
bool SpareGoldUpgrade(const Shop& shop) {
    const PointManager* points = PointManager::Instance.Get();
    if (!points || !shop.SecondFloorUnlocked) return false;
    const int spare = points->CoinCount - points->GetPactCost();
    for (std::size_t i = 0; i < shop.upgradeAssets.size() && i < shop.canPurchaseUpgrade.size(); ++i)
        if (shop.upgradeAssets[i] && shop.canPurchaseUpgrade[i] && TakesUpgrade(*shop.upgradeAssets[i]) &&
            (shop.ShopFree || shop.upgradeAssets[i]->Cost + shop.SecondFloorShopCostAddition <= spare))
            return true;
    return false;
}

// The built-in player buys at the Pact Crystal once a round when its gold allows, then climbs to the second floor
// for an upgrade while gold to spare is left, and otherwise leaves.
MapInteractable* ShopChoice() {
    Shop* shop = Shop::Instance.Get();
    if (shop && shop->SecondFloorLeaveTarget()) {
        if (UpgradeInteractable* stand = SpareGoldStand(*shop)) return stand;
        return shop->SecondFloorLeaveTarget();
    }
    if (!shop || !shop->LeaveTarget()) return FirstTargetUnder(ShopBoard::Instance.Get());
    const PointManager* points = PointManager::Instance.Get();
    const bool affordable = points && points->CoinCount >= points->GetPactCost();
    if (shop->PactCrystal() && shop->canPurchasePact && affordable) return shop->PactCrystal();
    if (shop->StairsTarget() && !shop->canPurchasePact && SpareGoldUpgrade(*shop)) return shop->StairsTarget();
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
        shop->secondFloorInteractable = SecondFloorContent::StairsPath;
        shop->upgradeInteractable = SecondFloorContent::UpgradeStandPath;
        shop->shopLockInteractable = SecondFloorContent::LockPath;
        shop->shopLockVFX = SecondFloorContent::LockVFXPath;
        if (UpgradeManager* upgrades = UpgradeManager::Instance.Get()) {
            shop->shopUpgradeAsset = upgrades->FindAvailableUpgrade("ShopUpgrade");
            shop->debuffCrystalAsset = upgrades->FindAvailableUpgrade("DebuffCrystalUpgrade");
        }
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
    glm::vec3 aim = target->transform().Position();
    for (engine::Transform* child : target->transform().Children())
        if (child->gameObject().name == SecondFloorContent::AimPointName) aim = child->Position();
    glm::vec3 d = aim - shooter->currentPiece->transform().Position();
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
