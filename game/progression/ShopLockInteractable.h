#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progression/MapInteractable.h"

// The second floor's lock: a hit toggles whether the floor keeps its stock through the next roll.
class ShopLockInteractable : public MapInteractable {
public:
    engine::Handle<engine::GameObject> lockIcon;
    engine::Handle<engine::GameObject> unlockIcon;

    // Shows the shut icon while locked, the open one otherwise.
    void SetStatus(bool locked);
};
