#include "app/MiniBoards.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Settings.h"
#include "game/board/BoardManager.h"
#include "game/board/GameBoard.h"
#include "game/content/MiniBoardContent.h"
#include "game/content/RouletteContent.h"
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
#include "game/progression/Roulette.h"
#include "game/progression/RouletteBoard.h"
#include "game/progression/RoulettePiece.h"
#include "game/progression/RoulettePlayer.h"
#include "game/progression/RouletteWall.h"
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

// Spins the built-in player takes in one roulette visit at most, and whether it has been in the roulette since it
// last stood on the map: it goes in once a stay.
constexpr int kSpinsPerVisit = 2;
int spinsThisVisit = 0;
bool rouletteVisited = false;

MapInteractable* MapChoice() {
    rouletteVisited = false;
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

// Whether the roulette's wall would let a ball through and the gold pays for it with a pact's price to spare.
bool WallTakesASpin() {
    const Roulette* roulette = Roulette::Instance.Get();
    const RouletteWall* wall = roulette ? roulette->Wall() : nullptr;
    const PointManager* points = PointManager::Instance.Get();
    return wall && points && wall->TakesABall() &&
           points->CoinCount >= RouletteWall::SpinCost + points->GetPactCost();
}

// Where a ball fired from `from` along `direction` at `speed` passes closest to `target`, pulled to the wheel's centre
// and slowed by its resistance on the way (units).
float Miss(glm::vec3 from, glm::vec3 direction, float speed, glm::vec3 target, float pull, float resistance) {
    constexpr float kStep = 1.0f / 120.0f;  // seconds
    glm::vec3 p = from, v = direction * speed;
    float best = glm::length(target - p);
    for (int i = 0; i < 240 && glm::dot(v, v) > 1e-4f; ++i) {
        glm::vec3 flat(p.x, 0.0f, p.z);
        if (glm::length(flat) > 1e-5f) v -= pull * kStep * glm::normalize(flat);
        const float s = glm::length(v);
        v *= std::max(0.0f, s - resistance * kStep) / std::max(s, 1e-6f);
        p += v * kStep;
        best = std::min(best, glm::length(glm::vec3(target.x - p.x, 0.0f, target.z - p.z)));
    }
    return best;
}

// The roulette's shot: at the channel's mouth past the entry wall for a spin, else at Leave, aimed off the straight
// line by as much as the centre's pull bends the ball's path.
std::optional<MiniShot> RouletteShot(RoulettePlayer& shooter) {
    const Roulette* roulette = Roulette::Instance.Get();
    const RouletteBoard* board = RouletteBoard::Instance.Get();
    MiniPiece* ball = shooter.currentPiece.Get();
    if (!roulette || !board || !ball) return std::nullopt;
    MiniShot shot;
    shot.shooter = &shooter;
    const glm::vec3 from = ball->transform().Position();
    if (spinsThisVisit < kSpinsPerVisit && WallTakesASpin() && board->Wall) {
        ++spinsThisVisit;
        shot.target = board->Wall.Get();
        glm::vec3 d = board->Wall->transform().Position() + RouletteContent::ChannelMouthOffset - from;
        d.y = 0.0f;
        shot.direction = glm::normalize(d);
        shot.strength = RouletteContent::WallShotStrength;
        return shot;
    }
    MapInteractable* leave = roulette->leave.Get();
    if (!leave) return std::nullopt;
    shot.target = leave->gameObject();
    shot.strength = shooter.maxFiringStrength;
    const float speed = shot.strength * shooter.firingMultiplier;
    const float mass = ball->RB ? ball->RB->Mass() : 1.0f;
    const float pull = RoulettePiece::CentrePull / std::max(mass, 0.001f);
    const float resistance = ball->Parameters ? ball->Parameters->Resistance : 0.0f;
    glm::vec3 d = leave->transform().Position() - from;
    d.y = 0.0f;
    const float straight = std::atan2(d.x, d.z);
    float bestMiss = std::numeric_limits<float>::max();
    for (int degrees = -40; degrees <= 40; ++degrees) {
        const float a = straight + glm::radians(float(degrees));
        const glm::vec3 direction(std::sin(a), 0.0f, std::cos(a));
        const float miss = Miss(from, direction, speed, leave->transform().Position(), pull, resistance);
        if (miss < bestMiss) {
            bestMiss = miss;
            shot.direction = direction;
        }
    }
    return shot;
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
    if (MapInteractable* door = shop->RouletteDoor(); door && !rouletteVisited && WallTakesASpin()) {
        rouletteVisited = true;
        spinsThisVisit = 0;
        return door;
    }
    return shop->LeaveTarget();
}

// The roulette room behind the shop's door: its wheel board, its shooter and the roulette itself, made after the
// board so that it finds the pockets when it wakes.
void BuildRoulette(engine::Scene& scene, BoardManager& boards) {
    RouletteContent::RegisterTemplates();
    engine::GameObject* boardObject = engine::Templates::Instantiate(RouletteContent::BoardPath);
    RouletteBoard* board = boardObject ? boardObject->GetComponent<RouletteBoard>() : nullptr;
    boards.rouletteBoard = board;
    auto* shooter = scene.CreateObject("RoulettePlayer")->AddComponent<RoulettePlayer>();
    RouletteContent::SetUpShooter(*shooter);
    auto* roulette = scene.CreateObject("Roulette")->AddComponent<Roulette>();
    roulette->roulettePlayer = shooter;
    roulette->leaveInteractable = RouletteContent::LeavePath;
    roulette->key = RouletteContent::Song;
    if (board) {
        roulette->rouletteContent = Scenery(boardObject);
        roulette->wall = board->Wall ? board->Wall->GetComponent<RouletteWall>() : nullptr;
        roulette->wheelSFX = boardObject->GetComponent<engine::AudioSource>();
    }
    if (Shop* shop = Shop::Instance.Get()) shop->rouletteInteractable = RouletteContent::DoorPath;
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
    BuildRoulette(scene, boards);
}

std::optional<MiniShot> ChooseMiniShot() {
    MiniPlayer* shooter = nullptr;
    MapInteractable* target = nullptr;
    for (MiniPlayer* p : {static_cast<MiniPlayer*>(MapPlayer::Instance.Get()),
                          static_cast<MiniPlayer*>(ShopPlayer::Instance.Get()),
                          static_cast<MiniPlayer*>(RoulettePlayer::Instance.Get())}) {
        if (p && p->CurrentState == PlayerState::FIRING && p->currentPiece) shooter = p;
    }
    if (!shooter) return std::nullopt;
    if (shooter == RoulettePlayer::Instance.Get()) return RouletteShot(*RoulettePlayer::Instance);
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
    shot.target = target->gameObject();
    shot.direction = d / distance;
    // The piece slows by its resistance of 1 unit/s²: v² = 2 × resistance × distance.
    const float speed = std::sqrt(2.0f * (distance + kOvershoot));
    shot.strength = std::min(speed / std::max(shooter->firingMultiplier, 0.001f), shooter->maxFiringStrength);
    return shot;
}
