/*
 * Looks the enemy up at the moment of hovering, so the text follows the run and the enemy's
 * current phase; without an enemy or tooltip nothing is shown.
 */
#include "game/presentation/EnemyInfo.h"

#include "game/enemies/Enemy.h"
#include "game/presentation/EnemyIcon.h"
#include "game/presentation/Tooltip.h"

void EnemyInfo::Entered() {
    GameInteractable::Entered();
    Enemy* enemy = EnemyIcon::ShownEnemy(NextEnemy);
    if (!enemy || !Tooltip::Instance) return;
    Tooltip::Instance->ShowInfo(enemy->GetEnemyName(), enemy->GetEnemyDescription(enemy->currentPhase), gameObject(),
                                false);
}

void EnemyInfo::Exited() {
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), false);
}
