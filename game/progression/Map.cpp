#include "game/progression/Map.h"

void Map::Awake() { Instance = this; }

void Map::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::Routine Map::MapLoop() { co_return; }
