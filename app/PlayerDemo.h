#pragma once
#include "engine/core/Scene.h"

// One shot on the physical board, played by scripted input: the mouse taps the player's side to place the Opus,
// drags on the touch stick to aim up the board and lets go; the Opus runs into a cluster of enemy discs.
void BuildPlayerDemo(engine::Scene& scene);
