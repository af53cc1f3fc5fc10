#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// A one-shot run modifier: its effect runs as a routine on the upgrade manager and ends by announcing
// UpgradeComplete. An upgrade class registers itself by its identifier, which its asset names.
class Upgrade : public engine::Object {
public:
    ~Upgrade() override = default;

    // Joins the manager's running list and starts the effect on the manager, whose first step runs at once.
    virtual void RegisterUpgrade();
    // The effect. The base is the common end of every effect: one frame, then UnregisterUpgrade and UpgradeComplete;
    // a kind does its work and then awaits the base.
    virtual engine::Routine ApplyUpgrade();
    // Leaves the manager's running list.
    virtual void UnregisterUpgrade();

protected:
    // The wait that delayed effects start with, seconds.
    static constexpr float EffectDelaySeconds = 0.75f;
};
