#include "engine/core/ClassRegistry.h"
#include "game/modifiers/domains/GoldRulesDomain.h"

// A fat purse to start with and no wage after it: no enemy gold, no gold for the score and no interest.
class GreedsInternDomain : public GoldRulesDomain {
public:
    GreedsInternDomain()
        : GoldRulesDomain({.StartingGold = 150, .BaseMultiplier = 0, .ChrysopoeiaMultiplier = 0,
                           .InterestMultiplier = 0}) {}
};

SOULSHOT_REGISTER(Domain, GreedsInternDomain);
