#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Runs the scene's routines in the order they were started.
class RoutineScheduler {
public:
    // Starts a routine: its first step runs at once, before this returns.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAllOf(const Component* owner);
    void StopAll();

    // The frame loop's two routine phases: after the updates, and at the end of the frame.
    void RunUpdatePhase();
    void RunEndOfFramePhase();

    std::size_t Count() const;

    // A stamp that rises at the start of every phase, so a wait set during a phase is not met in that same phase.
    static uint64_t CurrentPhase();

private:
    void RunPhase(bool endOfFrame);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
