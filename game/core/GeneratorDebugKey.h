#pragma once
#include "engine/core/Component.h"

// Development only, off unless the program enables it: F9 puts a burst, a summon of three pieces and an aura on
// the board, so the generator's work can be watched in the window.
class GeneratorDebugKey : public engine::Component {
public:
    void Update() override;
};
