#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class PactIcon;

// A pact icon on the canvas, as the HUD's slots and the codex show it: a frame (the icon's first image, which the
// codex tints), a dark plate, the rarity's glow, one tag badge or a duo's two, and the name beneath. The frame
// catches the pointer; a click on it selects the icon.
namespace PactIconLayout {

inline const glm::vec4 CommonGlow{0.5f, 0.42f, 0.55f, 1.0f};
inline const glm::vec4 RareGlow{0.3f, 0.5f, 0.95f, 1.0f};
inline const glm::vec4 LegendaryGlow{1.0f, 0.76f, 0.2f, 1.0f};

// size is the frame's side, canvas units; the name sits below it in a band nameWidth wide.
PactIcon* Build(engine::Scene& scene, engine::GameObject* parent, glm::vec2 at, float size, float nameWidth,
                float nameSize, glm::vec4 frameColor);

}  // namespace PactIconLayout
