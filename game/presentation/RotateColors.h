#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

// Cycles its picture through the colours on real time, each channel a third of a turn behind the last.
class RotateColors : public engine::Component {
public:
    engine::Handle<engine::Renderer> sprite;  // the picture whose material colour cycles
    float r = 0.0f, g = 0.0f, b = 0.0f;

    void Update() override;
};
