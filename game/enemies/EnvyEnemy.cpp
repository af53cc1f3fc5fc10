#include "game/enemies/EnvyEnemy.h"

#include "engine/core/ClassRegistry.h"

SOULSHOT_REGISTER(Enemy, EnvyEnemy);
