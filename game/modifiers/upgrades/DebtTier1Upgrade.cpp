/*
 * A negative amount handed to the shared gold upgrade makes it a loss.
 */
#include "engine/core/ClassRegistry.h"
#include "game/modifiers/GoldUpgrade.h"

// Takes 1 gold at once.
class DebtTier1Upgrade : public GoldUpgrade {
public:
    DebtTier1Upgrade() : GoldUpgrade(-1) {}
};

SOULSHOT_REGISTER(Upgrade, DebtTier1Upgrade);
