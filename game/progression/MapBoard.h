#pragma once
#include "engine/core/Handle.h"
#include "game/progression/MiniBoard.h"

// The map board: where the between-round flick turns of the map are played.
class MapBoard : public MiniBoard {
public:
    static inline engine::Handle<MapBoard> Instance;

    void Awake() override;
    void OnDestroy() override;
};
