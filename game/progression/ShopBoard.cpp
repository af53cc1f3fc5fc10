/*
 * Keeps a static handle to the current shop board, through which the shop's piece and player find
 * it.
 */
#include "game/progression/ShopBoard.h"

void ShopBoard::Awake() {
    MiniBoard::Awake();
    Instance = this;
}

void ShopBoard::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
