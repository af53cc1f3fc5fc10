#pragma once
#include "engine/core/Component.h"

// Development only: F9 puts a burst, a summon of three pieces and an aura on the board, so the generator's work can
// be watched in the window. The board template adds it only while Enabled is set (the program's --dev-keys).
class GeneratorDebugKey : public engine::Component {
public:
    static inline bool Enabled = false;

    void Update() override;
};
