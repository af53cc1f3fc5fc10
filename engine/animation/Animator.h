#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

class Transform;

// Plays an AnimatorController on its object: one state at a time, switched by the controller's transitions or by
// Play. States change at once (no blending). Each frame, in its update: take the first transition whose conditions
// hold, then advance the state's time and write its clip; a state that does not loop holds its last pose.
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    bool unscaledTime = false;  // runs on real seconds, ignoring the time scale

    // Raised once when a state that does not loop reaches its end (normalised time 1), with the state's name.
    Event<const std::string&> onStateEnded;

    // Sets a trigger: it stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Starts the state at once at that normalised time, also when it is the state already running (a restart).
    void Play(std::string_view state, float normalizedTime = 0.0f);
    const std::string& CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    float NormalizedTime() const;

    void Awake() override;
    void Update() override;

private:
    struct BasePose {
        glm::vec3 position, euler, scale;
    };
    void EnsureStarted();
    void Enter(const AnimatorController::State& state, float normalizedTime);
    bool TryTransitions();
    bool Holds(const AnimatorController::Transition& t) const;
    void Sample();
    BasePose& Base(Transform& t);

    const AnimatorController::State* state_ = nullptr;
    std::string current_;
    float time_ = 0.0f;  // seconds into the state
    bool endRaised_ = false;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    // Each state's behaviours, made the first time the state is entered and kept, so one entry can leave a mark
    // for the next (as a behaviour that acts only on its first entry must).
    std::map<const AnimatorController::State*, std::vector<std::unique_ptr<StateMachineBehaviour>>> stateBehaviours_;
    std::vector<std::unique_ptr<StateMachineBehaviour>>* behaviours_ = nullptr;  // the running state's
    std::uint64_t entries_ = 0;  // states entered so far: a behaviour's loop stops when another entry happened
    std::map<const Transform*, BasePose> base_;
    std::shared_ptr<const AnimatorController> started_;
};

}  // namespace engine
