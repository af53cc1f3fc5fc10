#pragma once
#include "engine/animation/StateMachineBehaviour.h"

// On an animator state: the first time the state is entered it restarts at a random point of its length, so copies
// of one animated object do not move in step; later entries play it from wherever they enter.
class Randomize : public engine::StateMachineBehaviour {
public:
    bool randomized = false;

    void OnStateEnter(engine::Animator& animator, float normalizedTime) override;
};
