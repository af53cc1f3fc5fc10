/*
 * Places a wall prefab when the enemy appears and takes it away in Destroy. In between, Tick
 * follows Game's TurnActive and writes the Rotate component's enabled flag just when it has to
 * change.
 */
#include "game/enemies/SpinningWallsBehavior.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "game/core/Game.h"

SOULSHOT_REGISTER(EnemyBehavior, SpinningWallsBehavior);

SpinningWallsBehavior::SpinningWallsBehavior() {
    BehaviorName = "Spinning Walls";
    BehaviorDescription = "Four diamond shaped walls rotate around the map, blocking pieces from exiting.";
    PlacesWalls = true;
}

engine::Routine SpinningWallsBehavior::Appear() {
    wall = engine::Templates::Instantiate(WallTemplate);
    if (wall) rotate = wall->GetComponentInChildren<Brackenfold::Utility::Rotate>(true);
    co_await EnemyBehavior::Appear();
}

void SpinningWallsBehavior::Tick() {
    // rotate stays null when the template gave no wall or the wall holds no Rotate.
    if (!rotate) return;
    const bool turning = Game::Instance && Game::Instance->TurnActive;
    if (rotate->Enabled() != turning) rotate->SetEnabled(turning);
}

void SpinningWallsBehavior::Destroy() {
    if (wall) wall->GetScene()->Destroy(wall.Get());
    wall = nullptr;
}
