#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

class MobileScreen;

// The on-screen touch stick at the bottom right of a canvas and its tap-to-place hint, as every playable scene
// lays them out.
MobileScreen* BuildTouchStick(engine::Scene& scene, engine::GameObject* canvas, engine::Canvas* canvasComponent);
