/*
 * Hands the fixed gold change to the point manager, if there is one, before the base upgrade step
 * runs.
 */
#include "game/modifiers/GoldUpgrade.h"

#include "game/core/PointManager.h"

engine::Routine GoldUpgrade::ApplyUpgrade() {
    if (PointManager* points = PointManager::Instance.Get()) points->AddCoins(delta);
    co_await Upgrade::ApplyUpgrade();
}
