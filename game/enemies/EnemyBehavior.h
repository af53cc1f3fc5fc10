#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

// A gimmick an enemy carries through its encounter. Each kind is made by its constructor without arguments, which
// names it and may subscribe it to bus events at once.
class EnemyBehavior {
public:
    EnemyBehavior(std::string name, std::string description, bool placesOwnWalls)
        : Name(std::move(name)), Description(std::move(description)), PlacesOwnWalls(placesOwnWalls) {}
    virtual ~EnemyBehavior() = default;
    EnemyBehavior(const EnemyBehavior&) = delete;
    EnemyBehavior& operator=(const EnemyBehavior&) = delete;

    std::string Name;
    std::string Description;
    bool PlacesOwnWalls = false;

    // Run one after another by the enemy's own Appear and Disappear.
    virtual engine::Routine Appear();
    virtual engine::Routine Disappear();
    // Undoes what the behaviour set up (its subscriptions); called once the enemy has disappeared.
    virtual void Destroy() {}
};

// Makes a new behaviour of one kind.
using EnemyBehaviorFactory = std::function<std::unique_ptr<EnemyBehavior>()>;
