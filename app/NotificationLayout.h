#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// The notification banner at the top edge and the tutorials' arrows; made before the canvas collects its screens.
void BuildNotificationScreens(engine::Scene& scene, engine::GameObject* canvas);
