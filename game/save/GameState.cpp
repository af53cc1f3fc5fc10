#include "game/save/GameState.h"

bool GameState::LoadPreviousGameState() {
    CurrentGameState.reset();
    return false;
}

void GameState::SaveCurrentGameState() {}

void GameState::ClearPreviousGameState() { CurrentGameState.reset(); }

void GameState::Load() {}
