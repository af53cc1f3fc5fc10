#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// Turns its object to face along the line from the main camera to it, every frame.
class LookAtCamera : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::GameObject> playerCamera;
};
