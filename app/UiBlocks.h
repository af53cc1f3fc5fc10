#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

// Interface building blocks for the scenes' layouts, in canvas units from the anchor.
namespace UiBlocks {

inline const glm::vec4 Ink{0.95f, 0.92f, 0.86f, 1.0f};
inline const glm::vec4 NameColor{1.0f, 0.7f, 0.3f, 1.0f};
inline const glm::vec4 Gold{1.0f, 0.8f, 0.25f, 1.0f};       // titles and lit page dots
inline const glm::vec4 ButtonColor{0.55f, 0.16f, 0.14f, 1.0f};
inline const glm::vec2 Centre{0.5f, 0.5f};                  // the anchor at the parent's middle

engine::RectTransform* Widget(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size);
// A panel that lets the pointer through.
engine::Image* Panel(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color, bool rounded = false);
engine::Label* Text(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, float fontSize, engine::TextAlignment alignment,
                    glm::vec4 color, const std::string& text = "");

}  // namespace UiBlocks
