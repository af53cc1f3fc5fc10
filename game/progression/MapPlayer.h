#pragma once
#include "engine/core/Handle.h"
#include "game/progression/MiniPlayer.h"

// The shooter of the map board.
class MapPlayer : public MiniPlayer {
public:
    static inline engine::Handle<MapPlayer> Instance;

    void Awake() override;
    void OnDestroy() override;
    MiniBoard* OwnBoard() const override;
};
