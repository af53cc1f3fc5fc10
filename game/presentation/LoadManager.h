#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class VisualEffectAsset;
}

// Plays every listed effect once, out of sight, when the scene starts, so that the first real one does not stall.
class LoadManager : public engine::Component {
public:
    static constexpr float WarmUpSeconds = 0.1f;  // how long the warm-up effects play, seconds

    std::vector<std::shared_ptr<engine::VisualEffectAsset>> vfx;

    void Awake() override;
    bool WarmingUp() const { return !warmUp.empty(); }

private:
    engine::Routine WarmUp();
    std::vector<engine::Handle<engine::GameObject>> warmUp;
};
