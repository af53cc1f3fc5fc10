#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ChannelingCrystalUpgrade.h"

// Raises one of the player's pacts, of any rarity, picked in the urn menu, by one level.
class ChannelingCrystalTier2Upgrade : public ChannelingCrystalUpgrade {
public:
    ChannelingCrystalTier2Upgrade() : ChannelingCrystalUpgrade(false) {}
};

SOULSHOT_REGISTER(Upgrade, ChannelingCrystalTier2Upgrade);
