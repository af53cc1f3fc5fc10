#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh at its object's transform.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)) { material = std::move(mat); }
    std::shared_ptr<Mesh> mesh;

    // The copy shares the mesh and the material, as objects made from one template do.
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<MeshRenderer>(mesh, material);
        copy->sortingOrder = sortingOrder;
        return copy;
    }
};

}  // namespace engine
