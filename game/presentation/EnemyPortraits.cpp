#include "game/presentation/EnemyPortraits.h"

#include "game/enemies/BaseEnemy.h"
#include "game/enemies/ChallengeEnemy.h"
#include "game/enemies/WallEnemy.h"

const std::shared_ptr<engine::Texture>& EnemyPortraits::For(const Enemy* enemy) const {
    if (Enemy::Is<BaseEnemy>(enemy)) return baseEnemy;
    if (Enemy::Is<WallEnemy>(enemy) || Enemy::Is<ChallengeEnemy>(enemy)) return challengeEnemy;
    return bossEnemy;
}
