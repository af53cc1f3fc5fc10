#include "game/presentation/WrapToCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Label.h"

void WrapToCard::Awake() {
    text = gameObject()->GetComponent<engine::Label>();
    if (text) textVertices = text->MeshVertices();
}

void WrapToCard::LateUpdate() {
    if (!text) return;
    // Cast from the woken positions, not the current ones, so a vertex moved last frame is not cast again from the
    // card's surface.
    std::vector<glm::vec3> vertices = text->MeshVertices();
    const glm::vec3 forward = glm::normalize(text->transform().Forward());
    const std::size_t copied = std::min(vertices.size(), textVertices.size());
    for (std::size_t i = 0; i < copied; ++i) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(text->LocalToWorld(textVertices[i]), forward, hit))
            vertices[i] = text->WorldToLocal(hit.point);
    }
    text->SetMeshVertices(std::move(vertices));
}
