#pragma once
#include "engine/core/Scene.h"

// The game's one scene: the match, the run and its services, the interface with its screens and the main menu.
void BuildRunScene(engine::Scene& scene);

// The same scene with a built-in player that starts a run from the menu (Continue when a saved run was read), plays
// every round and prints one line a round and one at the run's end, then asks the program to quit.
void BuildAutoplayScene(engine::Scene& scene);
// The built-in player leaves the run, as a player quitting between encounters would, once that many encounters of
// this session are won and the run is saved; -1 plays to the run's end.
void SetAutoplayLeaveAfter(int encounters);

// The same scene with a scripted hand at the mouse: through the menu into a run, every shot on the touch stick, and
// Next on every round-end screen.
void BuildScriptedHandScene(engine::Scene& scene);
