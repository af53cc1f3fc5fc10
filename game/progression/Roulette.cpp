#include "game/progression/Roulette.h"

void Roulette::Awake() { Instance = this; }

void Roulette::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Roulette::Reset() {
    UnlimitedSpins = false;
    TriesLeft = SpinsPerRound;
}
