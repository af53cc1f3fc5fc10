#pragma once
#include "engine/core/Component.h"

// Put by enemies on pieces they create: when it starts, the physics ignores contacts between every collider of
// the player's Opus pieces and every collider of its own object. Removing it later does not restore them.
class DontCollideWithOpus : public engine::Component {
public:
    void Start() override;
};
