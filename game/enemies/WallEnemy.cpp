/*
 * Restocks at each player turn and places the wall on the first one of a round.
 */
#include "game/enemies/WallEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"

SOULSHOT_REGISTER(Enemy, WallEnemy);

void WallEnemy::Init() {
    RegisterEnemy(false);
    Listen(EventManager::TurnStarted, this, &WallEnemy::OnTurnStarted);
}

void WallEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    Restock();
    if (args.TurnCount == 1) PlaceRandomWall();
}

engine::Routine WallEnemy::Appear() {
    co_await Enemy::Appear();
    co_await GrowIn();
}

engine::Routine WallEnemy::Disappear(bool won) {
    // The base exit and the shrinking are waited for in turn; only then are the wall and the
    // listeners removed.
    co_await Enemy::Disappear(won);
    co_await ShrinkOut();
    DestroyWall();
    RemoveListeners();
}
