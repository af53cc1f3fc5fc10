#pragma once
#include "game/modifiers/PactPickUpgrade.h"

// A crystal that raises a pact the player picks by one level: only a common one, or one of any rarity.
class ChannelingCrystalUpgrade : public PactPickUpgrade {
public:
    explicit ChannelingCrystalUpgrade(bool commonOnly) : commonOnly(commonOnly) {}
    engine::Routine ApplyUpgrade() override;

private:
    bool commonOnly;
};
