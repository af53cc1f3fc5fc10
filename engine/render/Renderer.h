#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Anything that draws: its material, and where it sorts among transparent things. The component's enabled flag
// is the renderer's: a disabled renderer draws nothing.
class Renderer : public Component {
public:
    std::shared_ptr<Material> material;
    // Higher draws later (on top) among transparent renderers; opaque ones ignore it.
    int sortingOrder = 0;
    // The material, made this renderer's own first if it is shared, so changing it changes only this object.
    Material& OwnMaterial();

private:
    bool ownsMaterial_ = false;
};

}  // namespace engine
