#pragma once
#include "engine/core/Scene.h"

// A test scene of the match board on real physics: the Opus is flicked at the enemy discs again and again, so
// discs slide, slow down, bounce off the ring wall and each other, and fly off past the edge.
void BuildBoardDemoScene(engine::Scene& scene);
