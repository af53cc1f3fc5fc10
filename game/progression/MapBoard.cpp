/*
 * Makes the map board that woke last reachable through Instance until it is destroyed.
 */
#include "game/progression/MapBoard.h"

void MapBoard::Awake() {
    MiniBoard::Awake();
    Instance = this;
}

void MapBoard::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
