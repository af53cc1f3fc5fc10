#pragma once

namespace engine {

// What the frame loop needs of the physics layer: one fixed step, with the contact and trigger callbacks
// dispatched inside it after the solver.
struct PhysicsHook {
    virtual ~PhysicsHook() = default;
    virtual void Step(float dt) = 0;
};

}  // namespace engine
