#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class GameUI;
class PointText;

// The HUD of a round on the canvas: goal, Souls, Albedo, Rubedo and their product, gold and the shots-left dots at
// the left, the statistics and the enemy pages in their place while Left Alt is held, the pact slots and the enemy's
// portrait at the top right, the layer's name above it all. Built while the canvas is inactive, before GameUI wakes.
struct HudLayout {
    static HudLayout Build(engine::Scene& scene, engine::GameObject* canvas);
    // Gives GameUI the counter labels.
    void AttachTo(GameUI& ui) const;

    engine::GameObject* root = nullptr;
    PointText* goal = nullptr;
    PointText* souls = nullptr;
    PointText* albedo = nullptr;
    PointText* rubedo = nullptr;
    PointText* gold = nullptr;
    PointText* product = nullptr;
};
