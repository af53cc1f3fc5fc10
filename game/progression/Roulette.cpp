#include "game/progression/Roulette.h"

#include "engine/core/Log.h"
#include "game/core/GameResources.h"

void Roulette::Awake() { Instance = this; }

void Roulette::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Roulette::Reset() {
    UnlimitedSpins = false;
    if (GameResources* resources = GameResources::Instance.Get()) {
        TriesLeft = resources->RouletteSpinsPerRound;
    } else {
        engine::Log::Error("No GameResources in the scene; the roulette gets no tries.");
        TriesLeft = 0;
    }
}
