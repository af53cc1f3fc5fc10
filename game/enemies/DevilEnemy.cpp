#include "game/enemies/DevilEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"

SOULSHOT_REGISTER(Enemy, DevilEnemy);

void DevilEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &DevilEnemy::OnTurnStarted);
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
