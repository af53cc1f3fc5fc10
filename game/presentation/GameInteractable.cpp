/*
 * Queues the click sound when an FXManager exists.
 */
#include "game/presentation/GameInteractable.h"

#include "game/presentation/FXManager.h"

void GameInteractable::Interacted() {
    if (FXManager* fx = FXManager::Instance.Get()) fx->PlaySFX("UIClick");
}
