#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// A trigger on the shop board that sends a shop piece passing through it along its own direction, at the speed
// the piece had.
class VelocityRedirector : public engine::Component {
public:
    engine::Handle<engine::GameObject> direction;  // its forward is the new direction

    void OnTriggerEnter(engine::Collider& other) override;
};
