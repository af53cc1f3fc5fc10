#pragma once
#include "engine/core/Component.h"

// Development only: nothing in a run gives the player a debuff, so with the program's --dev-keys F8 held with 1 to 6
// adds the debuff manager's available debuffs, in file-name order.
class DebuffDebugKey : public engine::Component {
public:
    static inline bool Enabled = false;

    void Update() override;
};
