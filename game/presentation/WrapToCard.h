#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Label;
}

// Presses its text onto the card behind it: each vertex, from where the text first laid it out, is cast along the
// text's forward and moved to whatever surface the ray meets, so the letters follow a curved or tilted card.
class WrapToCard : public engine::Component {
public:
    engine::Handle<engine::Label> text;
    std::vector<glm::vec3> textVertices;  // the text's vertices when this woke, in the text's local units

    void Awake() override;
    void LateUpdate() override;
};
