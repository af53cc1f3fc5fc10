#pragma once
#include <string>

#include "engine/core/ClassRegistry.h"

namespace engine {

class Animator;
class ContentReader;

// Code attached to an animator state by its class name in the controller's data. Entered when the state starts,
// updated every frame the state runs with its normalised time (0 at the start, 1 at its length), exited when
// another state takes over.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // The behaviour's own authored values, next to its "Class" in the controller.
    virtual void Configure(const ContentReader&) {}
    virtual void OnStateEnter(Animator&, float /*normalizedTime*/) {}
    virtual void OnStateUpdate(Animator&, float /*normalizedTime*/) {}
    virtual void OnStateExit(Animator&) {}
};

using StateMachineBehaviourRegistry = ClassRegistry<StateMachineBehaviour>;

}  // namespace engine
