#include "game/enemies/EnemyBehavior.h"

engine::Routine EnemyBehavior::Appear() { co_return; }

engine::Routine EnemyBehavior::Disappear() { co_return; }
