#pragma once
#include "game/modifiers/Upgrade.h"

// An upgrade that changes the gold by a fixed amount at once: the gold tiers and the debts.
class GoldUpgrade : public Upgrade {
public:
    explicit GoldUpgrade(int goldDelta) : delta(goldDelta) {}
    engine::Routine ApplyUpgrade() override;

private:
    int delta;  // gold
};
