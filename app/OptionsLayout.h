#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// The two settings panels, the main menu's and the urn menu's, each mirroring the other, and the buttons that open
// them. Made after the menu and the urn screen, so the panels draw over both.
void BuildOptions(engine::Scene& scene, engine::GameObject* canvas);
