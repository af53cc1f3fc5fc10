#pragma once
#include "engine/core/Scene.h"

// A still test scene for looking at the presentation layer: the board with its three circles, a few discs, an
// aiming line, a looping effect, a rich-text label, a button and a floating world-space number.
void BuildDemoScene(engine::Scene& scene);
