#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameLevel.h"

namespace engine {
class Label;
}

// A layer's name once the run has reached it ("LAYER OF\nGREED"), question marks before.
class LayerProgressText : public engine::Component {
public:
    engine::Handle<engine::Label> t;
    GameLevel level = GameLevel::NONE;

    void OnEnable() override;
};
