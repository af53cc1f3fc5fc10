#include "engine/core/ClassRegistry.h"
#include "game/modifiers/Upgrade.h"

// The roulette's empty pocket: only the common end of every effect.
class NothingUpgrade : public Upgrade {};

SOULSHOT_REGISTER(Upgrade, NothingUpgrade);
