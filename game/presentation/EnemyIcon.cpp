#include "game/presentation/EnemyIcon.h"

#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"

void EnemyIcon::OnEnable() { StartRoutine(Refresh()); }

Enemy* EnemyIcon::ShownEnemy(bool next) {
    GameManager* run = GameManager::Instance.Get();
    if (!run) return nullptr;
    return next ? run->GetNextEnemy() : run->GetCurrentEnemy();
}

engine::Routine EnemyIcon::Refresh() {
    // The run's enemy changes in the same frame as the screens open; it is read once that frame is done.
    co_await engine::WaitForEndOfFrame();
    Enemy* enemy = ShownEnemy(next);
    engine::Image* image = enemyImage.Get();
    if (!enemy || !image) co_return;
    image->texture = portraits.For(enemy);
    image->SetEnabled(true);
}
