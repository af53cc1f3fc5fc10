#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class Codex;

// The codex page over a parent: the title, the search field, a tab for each tag, six by three icons, the page dots
// with their buttons, and a Back button that hides the page again. Built hidden; showing it opens the codex afresh.
struct CodexLayout {
    static constexpr const char* IconTemplate = "Prefabs/UI/CodexIcon";
    static constexpr const char* PageDotTemplate = "Prefabs/UI/CodexPageIcon";
    static constexpr int Columns = 6;

    static CodexLayout Build(engine::Scene& scene, engine::GameObject* parent);

    engine::GameObject* root = nullptr;
    Codex* codex = nullptr;
};
