#pragma once
#include "engine/core/Routine.h"

// Something that runs a timed routine at turn starts or ends (registered with Game::RegisterTurnRoutine).
class IRoutine {
public:
    virtual ~IRoutine() = default;
    virtual engine::Routine Routine() = 0;
};
