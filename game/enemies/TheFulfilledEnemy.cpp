#include "game/enemies/TheFulfilledEnemy.h"

#include "engine/core/ClassRegistry.h"

SOULSHOT_REGISTER(Enemy, TheFulfilledEnemy);
