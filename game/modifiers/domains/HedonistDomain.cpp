#include "engine/core/ClassRegistry.h"
#include "game/modifiers/domains/GoldRulesDomain.h"

// Almost nothing to start with and no enemy gold, but gold for the score pays three times and interest twice.
class HedonistDomain : public GoldRulesDomain {
public:
    HedonistDomain()
        : GoldRulesDomain({.StartingGold = 5, .BaseMultiplier = 0, .ChrysopoeiaMultiplier = 3,
                           .InterestMultiplier = 2}) {}
};

SOULSHOT_REGISTER(Domain, HedonistDomain);
