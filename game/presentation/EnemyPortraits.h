#pragma once
#include <memory>

namespace engine {
class Texture;
}
class Enemy;

// The three kind portraits of an enemy picture: plain enemies, challenge and wall enemies, and every other enemy
// (the bosses).
struct EnemyPortraits {
    std::shared_ptr<engine::Texture> baseEnemy;
    std::shared_ptr<engine::Texture> challengeEnemy;
    std::shared_ptr<engine::Texture> bossEnemy;

    // A BaseEnemy (or a class derived from it) gets the plain portrait, a WallEnemy or ChallengeEnemy the challenge
    // one, and any other enemy, or none, the boss one.
    const std::shared_ptr<engine::Texture>& For(const Enemy* enemy) const;
};
