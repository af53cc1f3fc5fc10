/*
 * Runs a controller's state machine and writes the current state's clip onto the object tree.
 * Public calls go through EnsureStarted where they need parameters or a state, so the controller
 * is taken up on first use. TryTransitions and Play both switch states through Enter, which swaps
 * the behaviours and resets the clock; Sample then turns the clock into poses. Behaviours and
 * event handlers may call back in and switch states midway, so loops over behaviours compare the
 * entry counter before each call.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/ContentReader.h"
#include "engine/render/Renderer.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) {
    EnsureStarted();
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second = true;
    else Log::Warning("Animator on " + gameObject()->name + ": no trigger \"" + std::string(name) + "\"");
}

// Unlike SetTrigger this neither starts the animator nor warns: an unknown name is simply ignored.
void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second = false;
}

bool Animator::GetTrigger(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    EnsureStarted();
    if (auto it = bools_.find(name); it != bools_.end()) it->second = value;
    else Log::Warning("Animator on " + gameObject()->name + ": no bool \"" + std::string(name) + "\"");
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Play(std::string_view name, float normalizedTime) {
    EnsureStarted();
    const AnimatorController::State* state = controller ? controller->FindState(name) : nullptr;
    if (!state) {
        Log::Warning("Animator on " + gameObject()->name + ": no state \"" + std::string(name) + "\"");
        return;
    }
    Enter(*state, normalizedTime);
    // Writes the pose now, so the new state shows without waiting for the next Update.
    Sample();
}

const std::string& Animator::CurrentState() const {
    // Even a read may be the first use, and starting changes members, hence the cast.
    const_cast<Animator*>(this)->EnsureStarted();
    return current_;
}

float Animator::NormalizedTime() const {
    const_cast<Animator*>(this)->EnsureStarted();
    if (!state_) return 0.0f;
    const float d = state_->Duration();
    // Not capped for looping states: 5 s into a 2 s loop gives 2.5. A state without a length
    // counts as finished at once, so an exit time of 1 holds straight away.
    return d > 0.0f ? time_ / d : 1.0f;
}

void Animator::Awake() { EnsureStarted(); }

// The parameters and the default state come from the controller the first time anything needs them, so a
// controller set after the component was added still counts.
void Animator::EnsureStarted() {
    // Comparing with the controller last started makes this cheap to call anywhere, and restarts
    // the machine when another one is assigned. The share held in started_ also keeps alive the
    // states that state_ and the behaviour map point into.
    if (!controller || started_ == controller) return;
    // Must be set before Enter below: entering a state asks for NormalizedTime, which comes back
    // here and has to return at once instead of starting again.
    started_ = controller;
    // The old controller's states and their behaviours go with it (its exits are not called: it is not running).
    behaviours_ = nullptr;
    stateBehaviours_.clear();
    state_ = nullptr;
    triggers_.clear();
    bools_.clear();
    for (const auto& [name, v] : controller->triggers) triggers_[name] = false;
    for (const auto& [name, v] : controller->bools) bools_[name] = v;
    // Without a known default state, state_ stays null and Update does nothing until Play picks
    // one.
    if (const AnimatorController::State* s = controller->FindState(controller->defaultState)) Enter(*s, 0.0f);
}

void Animator::Enter(const AnimatorController::State& state, float normalizedTime) {
    // Exits run before anything is overwritten, so a behaviour leaving still sees its own state as
    // the current one. A restart of the same state calls them too.
    if (behaviours_)
        for (auto& b : *behaviours_) b->OnStateExit(*this);
    state_ = &state;
    current_ = state.name;
    // From a fraction to seconds: 0.5 of a 2 s state starts at 1 s.
    time_ = normalizedTime * state.Duration();
    endRaised_ = false;
    // Keyed by the state's address; behaviours are built and configured only when the key is new.
    auto [entry, made] = stateBehaviours_.try_emplace(&state);
    if (made) {
        for (const AnimatorController::BehaviourSpec& spec : state.behaviours) {
            std::unique_ptr<StateMachineBehaviour> b = StateMachineBehaviourRegistry::Create(spec.className);
            if (!b) continue;  // logged by the registry
            b->Configure(*spec.values);
            entry->second.push_back(std::move(b));
        }
    }
    behaviours_ = &entry->second;
    // A behaviour may enter another state (or this one again) from here: stop once the state has changed hands.
    auto* list = behaviours_;
    // If the first behaviour plays another state, entries_ goes from, say, 5 to 6 and the rest of
    // this list is not entered. The list pointer survives that, as adding to a std::map does not
    // move its other elements.
    const std::uint64_t entryNumber = ++entries_;
    for (std::size_t i = 0; i < list->size() && entries_ == entryNumber; ++i)
        (*list)[i]->OnStateEnter(*this, NormalizedTime());
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    if (!t.HasCondition()) return false;
    if (!t.trigger.empty() && !GetTrigger(t.trigger)) return false;
    for (const auto& [name, want] : t.bools)
        if (GetBool(name) != want) return false;
    // The exit time is a fraction of the state: 0.9 on a 2 s state holds from 1.8 s on.
    return t.exitTime < 0.0f || NormalizedTime() >= t.exitTime;
}

bool Animator::TryTransitions() {
    auto take = [&](const std::vector<AnimatorController::Transition>& list) {
        for (const AnimatorController::Transition& t : list) {
            if (!Holds(t)) continue;
            const AnimatorController::State* to = controller->FindState(t.to);
            // A transition with an unknown target is passed over with its trigger still set, and
            // the next one gets its chance.
            if (!to) continue;
            // Used up before Enter, so a behaviour that sets the same trigger again while entering
            // keeps it for a later transition.
            if (!t.trigger.empty()) ResetTrigger(t.trigger);
            Enter(*to, 0.0f);
            return true;
        }
        return false;
    };
    return take(controller->anyStateTransitions) || (state_ && take(state_->transitions));
}

void Animator::Update() {
    EnsureStarted();
    if (!controller || !state_) return;
    // One transition a frame at most, so a chain of exit-time states cannot spin within a frame.
    const bool entered = TryTransitions();
    const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // A state entered this frame is shown from its very start; time moves on from the next frame.
    if (!entered) time_ += dt * state_->speed;
    const float duration = state_->Duration();
    // With a length of 2 s, 1.99 + 0.02 becomes exactly 2, so the last pose holds and the
    // normalised time is exactly 1.
    if (!state_->Loops() && time_ > duration) time_ = duration;
    Sample();
    // A behaviour may Play another state (or restart this one): the walk stops at that entry.
    const AnimatorController::State* running = state_;
    const float normalized = NormalizedTime();
    auto* list = behaviours_;
    const std::uint64_t entryNumber = entries_;
    for (std::size_t i = 0; list && i < list->size() && entries_ == entryNumber; ++i)
        (*list)[i]->OnStateUpdate(*this, normalized);
    // A state without a length is a resting state: it has no end to announce.
    if (state_ == running && !state_->Loops() && duration > 0.0f && !endRaised_ && normalized >= 1.0f) {
        // Marked before raising, so the end is announced once per entry although the state goes on
        // holding at 1.
        endRaised_ = true;
        // A copy, because a handler may play another state and so overwrite current_ while the
        // name is in use.
        const std::string name = current_;
        onStateEnded.Raise(name);
    }
}

// Reads an object's pose once, before the first curve touches it. Later samples start from this
// copy and not from the animated pose, so undriven components cannot drift.
Animator::BasePose& Animator::Base(Transform& t) {
    auto it = base_.find(&t);
    if (it == base_.end()) {
        const glm::vec3 euler = glm::degrees(glm::eulerAngles(t.LocalRotation()));
        it = base_.emplace(&t, BasePose{t.LocalPosition(), euler, t.LocalScale()}).first;
    }
    return it->second;
}

void Animator::Sample() {
    if (!state_ || !state_->clip) return;
    const AnimationClip& clip = *state_->clip;
    float at = time_;
    // 5 s into a 2 s loop samples the curves at 1 s.
    if (clip.loop && clip.length > 0.0f) at = std::fmod(time_, clip.length);
    struct Pose {
        Transform* t;
        BasePose p;
        bool pos = false, rot = false, scale = false;
    };
    // Curves are gathered per object first, so separate x, y and z curves end in one write of the
    // whole vector. Each pose starts as a copy of the base.
    std::vector<Pose> poses;
    auto poseOf = [&](Transform* t) -> Pose& {
        for (Pose& p : poses)
            if (p.t == t) return p;
        poses.push_back(Pose{t, Base(*t)});
        return poses.back();
    };
    for (const AnimationClip::Binding& b : clip.bindings) {
        Transform* t = AnimationClip::Resolve(transform(), b.path);
        if (!t) continue;
        const float v = b.curve.Evaluate(at);
        if (b.property.rfind("material.", 0) == 0) {
            // An object without a renderer or material skips the curve. 9 is the length of
            // "material.".
            if (auto* r = t->gameObject().GetComponent<Renderer>(); r && r->material)
                r->OwnMaterial().SetFloat(std::string_view(b.property).substr(9), v);
            continue;
        }
        Pose& pose = poseOf(t);
        // Gives 0, 1 or 2 for x, y or z, the vector's index.
        const int axis = b.property.back() - 'x';
        if (b.property.rfind("localPosition.", 0) == 0) pose.p.position[axis] = v, pose.pos = true;
        else if (b.property.rfind("localEulerAngles.", 0) == 0) pose.p.euler[axis] = v, pose.rot = true;
        else pose.p.scale[axis] = v, pose.scale = true;
    }
    for (const Pose& p : poses) {
        // Only the parts some curve drove are written: a clip that moves only the position leaves
        // rotation and scale to other code.
        if (p.pos) p.t->SetLocalPosition(p.p.position);
        if (p.rot) {
            // A full turn comes back to exactly the rest pose (360° would leave float dust in the quaternion, and
            // colliders below the object would sit a hair off).
            glm::vec3 euler = p.p.euler;
            // 360 becomes 0 and 370 becomes 10; fmod keeps the sign, so -450 becomes -90.
            for (int i = 0; i < 3; ++i) euler[i] = std::fmod(euler[i], 360.0f);
            p.t->SetLocalRotation(glm::quat(glm::radians(euler)));
        }
        if (p.scale) p.t->SetLocalScale(p.p.scale);
    }
}

}  // namespace engine
