#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class GameBoard;

// The table the boards lie on: its animator turns it over and drops it (the boards go below it).
engine::GameObject* BuildTable(engine::Scene& scene);
// The overhead light, the boss spotlight, the two side lights and the scroll's light, with their manager.
void BuildTableLights(engine::Scene& scene);
// The fire around the match board's edge.
void BuildBoardFlames(engine::Scene& scene, GameBoard& board);
// The twelve music tracks, each on its own looping source, with their manager.
void BuildMusic(engine::Scene& scene);
