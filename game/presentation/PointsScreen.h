#pragma once
#include "game/presentation/GameScreen.h"

// The HUD of a round: open whenever a round is played. Its panels and counters come with the HUD itself.
class PointsScreen : public GameScreen {};
