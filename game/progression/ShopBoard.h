#pragma once
#include "engine/core/Handle.h"
#include "game/progression/MiniBoard.h"

// The shop board: where both floors of the shop are played.
class ShopBoard : public MiniBoard {
public:
    static inline engine::Handle<ShopBoard> Instance;

    void Awake() override;
    void OnDestroy() override;
};
