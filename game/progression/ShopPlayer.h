#pragma once
#include "engine/core/Handle.h"
#include "game/progression/MiniPlayer.h"

// The shooter of both shop floors.
class ShopPlayer : public MiniPlayer {
public:
    static inline engine::Handle<ShopPlayer> Instance;

    void Awake() override;
    void OnDestroy() override;
    MiniBoard* OwnBoard() const override;
};
