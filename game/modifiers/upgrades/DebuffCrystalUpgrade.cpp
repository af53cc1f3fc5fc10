#include "engine/core/ClassRegistry.h"
#include "game/modifiers/Upgrade.h"

// Offered first in a multiplayer shop; it does nothing of its own.
class DebuffCrystalUpgrade : public Upgrade {
public:
    engine::Routine ApplyUpgrade() override { co_await Upgrade::ApplyUpgrade(); }
};

SOULSHOT_REGISTER(Upgrade, DebuffCrystalUpgrade);
