/*
 * Registers the current shooter and points it at the current shop board.
 */
#include "game/progression/ShopPlayer.h"

#include "game/progression/ShopBoard.h"

void ShopPlayer::Awake() { Instance = this; }

void ShopPlayer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

MiniBoard* ShopPlayer::OwnBoard() const { return ShopBoard::Instance.Get(); }
