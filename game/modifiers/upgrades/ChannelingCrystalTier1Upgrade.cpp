#include "engine/core/ClassRegistry.h"
#include "game/modifiers/ChannelingCrystalUpgrade.h"

// Raises one of the player's common pacts, picked in the urn menu, by one level.
class ChannelingCrystalTier1Upgrade : public ChannelingCrystalUpgrade {
public:
    ChannelingCrystalTier1Upgrade() : ChannelingCrystalUpgrade(true) {}
};

SOULSHOT_REGISTER(Upgrade, ChannelingCrystalTier1Upgrade);
