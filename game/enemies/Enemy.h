#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/Owner.h"
#include "game/enemies/EnemyBehavior.h"

// The base of every enemy: a component on the enemy's object template, and the enemy side of the match.
class Enemy : public Owner {
public:
    // The enemy of the current encounter; none once its object has been destroyed.
    static inline engine::Handle<Enemy> Instance;

    bool IsBoss = false;
    int PhaseCount = 1;    // phases of the encounter, one round each
    int currentPhase = 1;  // raised by IncreasePhase
    std::vector<std::unique_ptr<EnemyBehavior>> behaviors;

    // Called once right after the template is instantiated, before Appear; each enemy class sets Instance, IsBoss
    // and its subscriptions here.
    virtual void Init() {}
    virtual engine::Routine Appear();
    virtual engine::Routine IncreasePhase();
    // At the end of the encounter; won is true when the last round was won.
    virtual engine::Routine Disappear(bool won);
    // Destroys the enemy's object; subclasses first undo their subscriptions.
    virtual void Destroy();
    // Callable on a template's enemy that was never placed.
    virtual std::string GetEnemyName() const { return ""; }
    virtual std::string GetEnemyDescription(int phase) const { return ""; }

    // Type tests: whether an owner (or a template's enemy) is of a given enemy class.
    template <class T>
    static bool Is(const Owner* owner) {
        return owner && dynamic_cast<const T*>(owner) != nullptr;
    }
};
