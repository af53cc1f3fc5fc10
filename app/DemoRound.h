#pragma once
#include "engine/core/Scene.h"

// A stand-in match until the real round exists: a board, a player whose shots release themselves, a plain enemy,
// and one round of turns, each logged.
void BuildDemoRound(engine::Scene& scene);
