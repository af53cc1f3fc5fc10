#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class Mastery;

// The mastery panel over a parent: the tab buttons, the tree of challenge nodes (one row per depth of prerequisites)
// on a draggable content, and the codex page as the other tab. Built hidden; Back hides it again.
struct MasteryLayout {
    static constexpr float NodeSize = 110.0f;    // canvas units
    static constexpr float NodeSpacing = 190.0f;  // canvas units between node centres

    static MasteryLayout Build(engine::Scene& scene, engine::GameObject* parent, engine::GameObject* codexPage);

    engine::GameObject* root = nullptr;
    Mastery* mastery = nullptr;
};
