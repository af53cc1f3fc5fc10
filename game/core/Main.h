#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

// The scene root: reads the saved run when the scene starts, offers Continue only with one, and keeps the run's
// objects hidden until a run starts.
class Main : public engine::Component {
public:
    engine::Handle<engine::Button> loadButton;  // the main menu's Continue
    std::vector<engine::Handle<engine::GameObject>> toDisable;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameStarted(bool load);
};
