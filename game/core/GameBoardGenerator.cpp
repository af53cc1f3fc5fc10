/*
 * Answers whether a bolt still lives and empties both lists; a ritual aura request yields an empty
 * handle.
 */
#include "game/core/GameBoardGenerator.h"

engine::Handle<Aura> GameBoardGenerator::CreateRitualAura(Piece*, float, bool) { return {}; }

bool GameBoardGenerator::AnyBoltAlive() const {
    for (const auto& bolt : BoardBolts)
        if (bolt) return true;
    return false;
}

void GameBoardGenerator::Clear() {
    BoardAuras.clear();
    BoardBolts.clear();
}
