/*
 * Applies the enable list before the disable list, so an object in both ends up inactive.
 */
#include "game/presentation/MobileManager.h"

void MobileManager::Start() {
    for (const auto& o : EnableOnMobile)
        if (o) o->SetActive(true);
    for (const auto& o : DisableOnMobile)
        if (o) o->SetActive(false);
}
