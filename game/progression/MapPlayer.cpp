/*
 * Registers the map's shooter when it wakes and points its turns at the registered map board.
 */
#include "game/progression/MapPlayer.h"

#include "game/progression/MapBoard.h"

void MapPlayer::Awake() { Instance = this; }

void MapPlayer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

MiniBoard* MapPlayer::OwnBoard() const { return MapBoard::Instance.Get(); }
