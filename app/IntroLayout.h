#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// The opening sequence over the whole interface: made last, so it draws over the menu until it is done.
void BuildIntro(engine::Scene& scene, engine::GameObject* canvas);
