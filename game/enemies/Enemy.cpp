#include "game/enemies/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

engine::Routine Enemy::Appear() {
    Instance = this;
    co_await engine::WaitForEndOfFrame();
    for (auto& behavior : behaviors) co_await behavior->Appear();
}

engine::Routine Enemy::IncreasePhase() {
    co_await engine::WaitForEndOfFrame();
    co_await engine::NextFrame();
    currentPhase += 1;
}

engine::Routine Enemy::Disappear(bool won) {
    for (auto& behavior : behaviors) co_await behavior->Disappear();
    for (auto& behavior : behaviors) behavior->Destroy();
}

void Enemy::Destroy() {
    if (auto* scene = GetScene()) scene->Destroy(gameObject());
}
