/*
 * Ties an icon to a run enemy by its place among its siblings. Awake picks the enemy once,
 * OnEnable refreshes the mark and portrait, and hovering fills the tooltip.
 */
#include "game/presentation/EnemyProgressIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/Tooltip.h"

namespace {

int Position(const engine::GameObject& object) { return object.transform().SiblingIndex(); }

}  // namespace

void EnemyProgressIcon::Awake() {
    const GameManager* run = GameManager::Instance.Get();
    const int at = Position(*gameObject());
    // The third sibling takes entry 2, so sibling order must match the run list; icons past its
    // end keep no enemy.
    if (run && at < int(run->EnemyList().size())) e = run->EnemyList()[at];
}

void EnemyProgressIcon::OnEnable() {
    const GameManager* run = GameManager::Instance.Get();
    if (opusImg) opusImg->SetEnabled(run && Position(*gameObject()) == run->aggregatedIndex);
    if (e && icon) {
        icon->texture = portraits.For(e.get());
        icon->SetEnabled(true);
    }
}

void EnemyProgressIcon::Entered() {
    GameInteractable::Entered();
    // An icon still showing the question mark gives nothing away on hover.
    if (!e || !icon || (qMark && icon->texture == qMark) || !Tooltip::Instance) return;
    Tooltip::Instance->ShowInfo(e->GetEnemyName(), e->GetEnemyDescription(1), gameObject(), false);
}

void EnemyProgressIcon::Exited() {
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), false);
}
