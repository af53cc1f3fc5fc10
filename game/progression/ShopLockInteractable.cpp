/*
 * Shows one of two lock icons and hides the other.
 */
#include "game/progression/ShopLockInteractable.h"

void ShopLockInteractable::SetStatus(bool locked) {
    if (lockIcon) lockIcon->SetActive(locked);
    if (unlockIcon) unlockIcon->SetActive(!locked);
}
