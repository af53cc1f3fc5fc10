#include "game/core/Player.h"

void Player::Awake() { Instance = this; }

engine::Routine Player::PlayerTurn() {
    CurrentState = PlayerState::PLACING;
    co_await engine::WaitUntil([this] { return CurrentState == PlayerState::FREE; });
    // The turn loop marks the turn active only after the frame of the release has ended.
    co_await engine::WaitForEndOfFrame();
}
