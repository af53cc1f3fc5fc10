/*
 * Differs from the other gold tiers only in the 5 it passes.
 */
#include "engine/core/ClassRegistry.h"
#include "game/modifiers/GoldUpgrade.h"

// Gives 5 gold at once.
class GoldTier2Upgrade : public GoldUpgrade {
public:
    GoldTier2Upgrade() : GoldUpgrade(5) {}
};

SOULSHOT_REGISTER(Upgrade, GoldTier2Upgrade);
