#include "game/enemies/DevilEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/services/Random.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"

SOULSHOT_REGISTER(Enemy, DevilEnemy);

void DevilEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &DevilEnemy::OnTurnStarted);
}

std::string DevilEnemy::GetEnemyName() const {
    const GameResources* resources = GameResources::Instance.Get();
    if (!resources || resources->DevilNames.empty()) return enemyName;
    const auto& names = resources->DevilNames;
    return names[engine::Random::Instance().Range(0, int(names.size()))];
}

void DevilEnemy::OnTurnStarted(TurnArgs& args) {
    if (IsPlayerTurn(args)) Restock();
}

engine::Routine DevilEnemy::Appear() {
    PlaceRandomWall();
    co_await Enemy::Appear();
}

void DevilEnemy::Destroy() {
    DestroyWall();
    RemoveListeners();
    Enemy::Destroy();
}
