/*
 * Only the amount, 7, sets this tier apart from the others.
 */
#include "engine/core/ClassRegistry.h"
#include "game/modifiers/GoldUpgrade.h"

// Gives 7 gold at once.
class GoldTier3Upgrade : public GoldUpgrade {
public:
    GoldTier3Upgrade() : GoldUpgrade(7) {}
};

SOULSHOT_REGISTER(Upgrade, GoldTier3Upgrade);
