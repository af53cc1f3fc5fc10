#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

// A dot that is lit or dark: one of the HUD's shots-left dots.
class PieceCircle : public engine::Component {
public:
    engine::Handle<engine::Image> innerCircle;  // enabled means lit

    void SetActivated(bool b);
    bool Activated() const;
};
