#pragma once
#include "engine/core/Component.h"

// The gate in front of the roulette's wheel, which the flicked ball must pass.
class RouletteWall : public engine::Component {
public:
    bool RuravOpen = true;  // while false every ball is refused; a debuff closes it for a round
};
