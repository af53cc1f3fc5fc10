#pragma once
#include "game/presentation/GameScreen.h"

// The roulette's prize screen. Its prize and confirmation come with the roulette's prizes.
class RouletteScreen : public GameScreen {};
