/*
 * Adds the negated coin count, so 8 coins become a change of -8, and then runs the base upgrade
 * routine.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Upgrade.h"

// Takes all of the player's gold at once.
class FracturedOpusUpgrade : public Upgrade {
public:
    engine::Routine ApplyUpgrade() override {
        if (PointManager* points = PointManager::Instance.Get()) points->AddCoins(-points->CoinCount);
        co_await Upgrade::ApplyUpgrade();
    }
};

SOULSHOT_REGISTER(Upgrade, FracturedOpusUpgrade);
