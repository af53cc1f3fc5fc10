#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Routine.h"
#include "game/core/ListenerSet.h"

// A board gimmick an enemy carries in its list. A plain object, made by its constructor without arguments, which
// names it and subscribes its bus handlers at once: it acts from the moment it is built, before the enemy appears.
// The enemy runs its Appear and Disappear inside its own, ticks it every physics step and calls Destroy at the end
// of its Disappear.
class EnemyBehavior {
public:
    EnemyBehavior() = default;
    virtual ~EnemyBehavior() = default;
    EnemyBehavior(const EnemyBehavior&) = delete;
    EnemyBehavior& operator=(const EnemyBehavior&) = delete;

    std::string BehaviorName;         // shown as the challenge's name
    std::string BehaviorDescription;  // shown as the carrying enemy's description
    bool PlacesWalls = false;         // the carrying enemy then places no random wall

    virtual void Tick() {}
    // Takes off the handlers the constructor added and whatever the behaviour placed itself.
    virtual void Destroy() {}
    // Both wait one frame.
    virtual engine::Routine Appear();
    virtual engine::Routine Disappear();

    std::size_t ListenerCount() const { return listeners.Count(); }

protected:
    // A behaviour that goes without its Destroy (its enemy's object went with the scene) still leaves no listener.
    ListenerSet listeners;
};
