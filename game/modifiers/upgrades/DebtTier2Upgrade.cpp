/*
 * Same shared gold upgrade as the smaller debt, with -3 passed in.
 */
#include "engine/core/ClassRegistry.h"
#include "game/modifiers/GoldUpgrade.h"

// Takes 3 gold at once.
class DebtTier2Upgrade : public GoldUpgrade {
public:
    DebtTier2Upgrade() : GoldUpgrade(-3) {}
};

SOULSHOT_REGISTER(Upgrade, DebtTier2Upgrade);
