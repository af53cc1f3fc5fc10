#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class CloneMap;
class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

// Behaviour attached to a scene object. The scene calls, in order: Awake (when the object is first active),
// OnEnable, Start (before the first update), then every frame FixedUpdate (per physics step), Update and
// LateUpdate; OnDisable when disabled or deactivated (and before destruction), OnDestroy when destroyed.
//
// A component that does not override Update, FixedUpdate or LateUpdate leaves that phase's list the first time the
// scene calls it, so a frame walks only the components with work in each phase. These three are private here so that
// an override can chain only to a parent class's own override: a call that reached the empty one would drop the
// component from the phase.
class Component : public Object {
public:
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts and triggers, called after the physics solver (velocities already show the bounce).
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    // Copying a live object (Scene::Instantiate): a component that can be copied makes a new one with its own
    // settings (not its run-time state); afterwards every copy points its references into the copied hierarchy at
    // the copies. A component that returns none is left out of the copy.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual void RemapReferences(const CloneMap& copies) {}

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    Scene* GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // The first step runs at once; the routine lives as long as this component's object is active.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    // Also callable from inside one of them: that one runs on to its next wait.
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

protected:
    // A component with nothing to do in Update for the time being steps out of that phase until it has again, and
    // comes back in its old place among the others; disabling and enabling it keep the choice.
    void SetUpdateResting(bool resting);

private:
    friend class GameObject;
    friend class Scene;
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();

    GameObject* owner_ = nullptr;
    std::uint64_t sequence_ = 0;    // its place in the scene's order of registration
    unsigned char idlePhases_ = 0;  // the Scene::k...Phase bits of the phases this component does not override
    unsigned char restingPhases_ = 0;  // the bits of the phases it stepped out of for now (SetUpdateResting)
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace engine
