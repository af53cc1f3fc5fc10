#include "game/save/GameState.h"

#include "engine/core/EngineReset.h"

namespace {
// The run in memory belongs to the engine that read it.
[[maybe_unused]] const bool kForgetsRun = engine::EngineReset::Add([] { GameState::CurrentGameState.reset(); });
}  // namespace

bool GameState::LoadPreviousGameState() {
    CurrentGameState.reset();
    return false;
}

void GameState::SaveCurrentGameState() {}

void GameState::ClearPreviousGameState() { CurrentGameState.reset(); }

void GameState::Load() {}
