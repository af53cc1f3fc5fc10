#include "game/presentation/GameInteractable.h"

void GameInteractable::Interacted() {
    // The click sound is added once the effects manager is in the game.
}
