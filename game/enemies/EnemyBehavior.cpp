/*
 * Gives behaviours a default entrance and exit that each take one frame.
 */
#include "game/enemies/EnemyBehavior.h"

engine::Routine EnemyBehavior::Appear() { co_await engine::NextFrame(); }

engine::Routine EnemyBehavior::Disappear() { co_await engine::NextFrame(); }
