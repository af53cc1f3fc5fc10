/*
 * Passes a component's requests on to the scene that holds its owner: switching it on or off,
 * resting it from updates, and starting or stopping its routines. The empty update methods mark
 * their own phase as idle, which is how the scene learns that a class has no override. A component
 * without an owner has no scene, and most requests then do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Needs an owner, unlike GetScene, which returns null without one.
Transform& Component::transform() const { return owner_->transform(); }
Scene* Component::GetScene() const { return owner_ ? owner_->GetScene() : nullptr; }

// Reached only by a component that has no override of its own: the scene stops calling it in that phase.
void Component::Update() { idlePhases_ |= Scene::kUpdatePhase; }
void Component::FixedUpdate() { idlePhases_ |= Scene::kFixedUpdatePhase; }
void Component::LateUpdate() { idlePhases_ |= Scene::kLateUpdatePhase; }

void Component::SetUpdateResting(bool resting) {
    if (owner_) owner_->GetScene()->SetResting(this, Scene::kUpdatePhase, resting);
}

bool Component::IsActiveAndEnabled() const { return IsAlive() && enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || !IsAlive()) return;
    // Set before the scene is told, so that code it calls in turn already reads the new value.
    enabled_ = enabled;
    if (!owner_->ActiveInHierarchy()) return;
    if (enabled) owner_->GetScene()->ActivateComponent(this);
    else owner_->GetScene()->DeactivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive() || !owner_ || !owner_->ActiveInHierarchy()) {
        Log::Warning("A routine cannot start on an inactive or destroyed object" +
                     (owner_ ? " (" + owner_->name + ")" : std::string()));
        return {};
    }
    return owner_->GetScene()->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& routine) {
    if (routine && owner_) owner_->GetScene()->Routines().Stop(routine.State());
}

void Component::StopAllRoutines() {
    if (owner_) owner_->GetScene()->Routines().StopAllOf(this);
}

}  // namespace engine
