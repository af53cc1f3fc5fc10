/*
 * Tests the enemy's runtime type in order; a null pointer fails each dynamic_cast and so reaches
 * the last return.
 */
#include "game/presentation/EnemyPortraits.h"

#include "game/enemies/BaseEnemy.h"
#include "game/enemies/ChallengeEnemy.h"
#include "game/enemies/WallEnemy.h"

const std::shared_ptr<engine::Texture>& EnemyPortraits::For(const Enemy* enemy) const {
    if (dynamic_cast<const BaseEnemy*>(enemy)) return baseEnemy;
    if (dynamic_cast<const WallEnemy*>(enemy) || dynamic_cast<const ChallengeEnemy*>(enemy)) return challengeEnemy;
    return bossEnemy;
}
