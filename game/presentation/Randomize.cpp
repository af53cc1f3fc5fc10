#include "game/presentation/Randomize.h"

#include "engine/animation/Animator.h"
#include "engine/services/Random.h"

namespace {
[[maybe_unused]] const bool kRegistered = engine::StateMachineBehaviourRegistry::Register<Randomize>("Randomize");
}

void Randomize::OnStateEnter(engine::Animator& animator, float) {
    if (randomized) return;
    randomized = true;
    // Play samples the pose at once, so the new point shows in this frame.
    const std::string state = animator.CurrentState();
    animator.Play(state, engine::Random::Instance().Value());
}
