/*
 * The amount is passed to the shared gold upgrade, positive for a gain.
 */
#include "engine/core/ClassRegistry.h"
#include "game/modifiers/GoldUpgrade.h"

// Gives 1 gold at once.
class GoldTier1Upgrade : public GoldUpgrade {
public:
    GoldTier1Upgrade() : GoldUpgrade(1) {}
};

SOULSHOT_REGISTER(Upgrade, GoldTier1Upgrade);
