#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class EnemyScreen;
class MiniTooltip;
class Tooltip;

// The dialogue box (the small box at the bottom edge, the large one in the middle and the wrath box within it) below
// a canvas, with the speakers' voices, as every scene with speakers lays it out. Made before the canvas wakes, so the
// canvas finds it.
EnemyScreen* BuildDialogueBox(engine::Scene& scene, engine::GameObject* canvas);

// The tooltip's two panels below a canvas.
Tooltip* BuildTooltip(engine::Scene& scene, engine::GameObject* canvas);
// The one-line hover panel (the codex tabs, the HUD's counter icons), drawn over everything built before it.
MiniTooltip* BuildMiniTooltip(engine::Scene& scene, engine::GameObject* canvas);
