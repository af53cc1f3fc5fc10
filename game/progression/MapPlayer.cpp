#include "game/progression/MapPlayer.h"

void MapPlayer::Awake() { Instance = this; }

void MapPlayer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::Routine MapPlayer::PlayerTurn() {
    // The map board holds no piece to flick, so the shot is over as soon as it begins.
    CurrentState = PlayerState::FREE;
    co_return;
}
