/*
 * Gives a renderer a material it may change freely, by making a default one or cloning the shared
 * one.
 */
#include "engine/render/Renderer.h"

namespace engine {

Material& Renderer::OwnMaterial() {
    if (!material) {
        material = std::make_shared<Material>();
        ownsMaterial_ = true;
    } else if (!ownsMaterial_) {
        material = material->Clone();
        ownsMaterial_ = true;
    }
    return *material;
}

}  // namespace engine
