/*
 * Pays the bonus and doubles the balance before the routine first suspends, then runs the common
 * end.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Upgrade.h"

// Gives 3 gold, then doubles the gold, at once.
class OpusFragmentUpgrade : public Upgrade {
public:
    static constexpr int BonusGold = 3;

    engine::Routine ApplyUpgrade() override {
        if (PointManager* points = PointManager::Instance.Get()) {
            points->AddCoins(BonusGold);
            // The count already includes the bonus: 10 gold becomes 13, then 26.
            points->AddCoins(points->CoinCount);
        }
        co_await Upgrade::ApplyUpgrade();
    }
};

SOULSHOT_REGISTER(Upgrade, OpusFragmentUpgrade);
