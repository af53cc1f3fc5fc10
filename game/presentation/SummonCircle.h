#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/VisualEffect.h"

// The Devil's summon circle: an effect whose "Radius" the boss sets.
class SummonCircle : public engine::Component {
public:
    engine::Handle<engine::VisualEffect> circleFX;  // authored

    void SetRadius(float f);
};
