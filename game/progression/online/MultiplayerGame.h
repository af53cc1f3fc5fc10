#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progression/online/MultiplayerPlacement.h"

// The online match in the scene; it only publishes itself.
class MultiplayerGame : public engine::Component {
public:
    static inline engine::Handle<MultiplayerGame> Instance;
    void Awake() override { Instance = this; }
};
