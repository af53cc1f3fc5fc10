#pragma once
#include "engine/core/Component.h"

// Plays the "SpawnIn" effect where its object starts.
class SpawnInVFX : public engine::Component {
public:
    float scale = 1.0f;

    void Start() override;
};
